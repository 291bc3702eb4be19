// The work outside the dialog an export waits on: the SDK's package generation, the preview
// video's compile, and the undoing of an export the user cancels.
#include "CTNTemplateExportDialog.h"

#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CVxMediaFileConvertor.h"
#include "CVxMessageLogger.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

// How long a cancel waits for a package the SDK is still writing, so that it can remove it.
constexpr int kPackageGenerationWait = 10000;

} // namespace

void CTNTemplateExportDialog::onTemplatePackageGenerated(const CVxString& packagePath, int errorCode)
{
    m_generatingPackage = false;
    const QString path = packagePath.toQString();
    if (m_taskResult == 2) {
        // Cancelled or failed while the SDK packed: its package must not stay.
        if (m_exportMode == TemplateExport)
            removeRunFolders();
        else if (!path.isEmpty())
            QFile::remove(path);
        return;
    }
    auto* waiting = qobject_cast<QDialog*>(m_waitingDialog.data());
    if (path.isEmpty()) {
        if (waiting)
            waiting->reject();
        reject();
        emit failedExport(tr("template file path is null after generate finished!"));
        return;
    }
    if (errorCode != 0) {
        CVxMessageLogger().error("GenerateTemplatePackageFinished error:%d", errorCode);
        if (waiting)
            waiting->reject();
        reject();
        emit failedExport(tr("generate template error:") + QString::number(errorCode));
        return;
    }
    qDebug() << "pakFilePath:" << path;
    QTimer::singleShot(50, this, [this, path] {
        if (updateExportTaskInfo(path) || m_taskResult == 2)
            return;
        CVxMessageLogger().error("GenerateTemplatePackageFinished::updateExportTaskInfo failed!");
        emit failedExport(tr("update export info failed!"));
        m_taskResult = 2;
    });
}

bool CTNTemplateExportDialog::compileTemplatePreview()
{
    if (!m_previewTimeline || !m_engineManager)
        return false;
    const QString folder = QDir::toNativeSeparators(exportPath());
    qDebug() << "export path:" << folder;
    const QString name = QFileInfo(folder).fileName();
    if (name.isEmpty() || m_coverImage.isNull())
        return false;
    const SVxProjVideoSettings& video = m_previewTimeline->getVideoResolution();
    m_coverImage = m_coverImage.scaled(
        int(video.width), int(video.height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!m_coverImage.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        return false;
    const QString output = folder + QLatin1Char('/') + name + QStringLiteral(".mp4");
    const std::int64_t end = m_previewTimeline->getMaxOutPointExceptBackgroundTrack();
    qDebug() << "duration:" << end;
    if (!m_previewTimeline->removeVideoTrack(0) || !switchWebClipPaths(m_previewTimeline.data(), true))
        return false;
    return m_engineManager->compileTimeline(
        m_previewTimeline.data(), 0, end, output, std::int32_t(video.height), CVxSettingsMap(), 2081);
}

void CTNTemplateExportDialog::cancelInteractiveExport()
{
    stopRunWork();
    if (m_engineManager)
        m_engineManager->stop(0);
    waitForPackageGeneration();
    removeRunFolders();
    if (m_previewTimeline)
        switchWebClipPaths(m_previewTimeline.data(), false);
}

void CTNTemplateExportDialog::waitForPackageGeneration()
{
    if (!m_generatingPackage)
        return;
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!m_generatingPackage || waited.hasExpired(kPackageGenerationWait))
            loop.quit();
    });
    poll.start(20);
    loop.exec();
}
