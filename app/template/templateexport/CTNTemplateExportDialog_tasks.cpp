// The work outside the dialog an export waits on: the SDK's package generation, the preview
// video's compile, and the undoing of an export the user cancels.
#include "CTNTemplateExportDialog.h"

#include "CTNEngineManager.h"
#include "CTNProjectTaskManager.h"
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

#include <algorithm>

namespace {

// How long a cancel waits for a package the SDK is still writing, so that it can remove it.
constexpr int kPackageGenerationWait = 10000;

} // namespace

// Receives the result of generateTemplatePackage. A run already marked as failed is only cleaned
// up; otherwise an empty path is reported before the error code is looked at, and a good result
// goes on to updateExportTaskInfo.
void CTNTemplateExportDialog::onTemplatePackageGenerated(const CVxString& packagePath, int errorCode)
{
    // Cleared first and for every outcome, because waitForPackageGeneration polls it.
    m_generatingPackage = false;
    const QString path = packagePath.toQString();
    if (m_taskResult == TaskFailed) {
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
    // Lets this notice return before the next step begins. With the dialog as context object, Qt
    // drops the call if the dialog is destroyed within the 50 ms; the path is captured by value
    // because the local one is gone by then.
    QTimer::singleShot(50, this, [this, path] {
        // A cancel in the meantime has cleaned up already and reports nothing.
        if (m_taskResult == TaskFailed)
            return;
        // Its own failures report themselves and mark the task failed.
        if (updateExportTaskInfo(path) || m_taskResult == TaskFailed)
            return;
        CVxMessageLogger().error("GenerateTemplatePackageFinished::updateExportTaskInfo failed!");
        emit failedExport(tr("update export info failed!"));
        m_taskResult = TaskFailed;
    });
}

// Writes the cover and starts the preview compile, both named after the last part of the export
// folder: for a folder ending in /abc they are abc/abc.png and abc/abc.mp4. A path ending in a
// slash has no last part and gives false.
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
    // Fits the cover inside the video size without distortion: a 1000x1000 image for a 1920x1080
    // video becomes 1080x1080, not 1920x1080.
    m_coverImage
        = m_coverImage.scaled(int(video.width), int(video.height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!m_coverImage.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        return false;
    const QString output = folder + QLatin1Char('/') + name + QStringLiteral(".mp4");
    // Read before track 0 is removed, as in exportRatio.
    const std::int64_t end = m_previewTimeline->getMaxOutPointExceptBackgroundTrack();
    qDebug() << "duration:" << end;
    // Changes the preview timeline itself; cancelInteractiveExport switches the web clip paths
    // back with false.
    if (!m_previewTimeline->removeVideoTrack(0) || !switchWebClipPaths(m_previewTimeline.data(), true))
        return false;
    return m_engineManager->compileTimeline(
        m_previewTimeline.data(), 0, end, output, std::int32_t(video.height), CVxSettingsMap(), 2081);
}

// Everything that may write is stopped or waited for before the folders are removed, or files
// could appear in them afterwards.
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

// Runs a local event loop, so notices such as onTemplatePackageGenerated can still be delivered
// during the wait. It checks every 20 ms and gives up after 10000 ms. The flag may then still be
// set, and a package that arrives later is removed there if the task is marked as failed.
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

// Hands the collected files and settings to an upload task. DraftUpload adds info.json, which must
// exist; ServerRender adds compile.xml and the compile settings; any other mode adds nothing and
// keeps kExportMode.
bool CTNTemplateExportDialog::updateExportTaskInfo()
{
    if (!m_engineManager) {
        on_taskFinished(tr("engine manager object is null!"), true);
        return false;
    }
    const QString folder = interflowFolder();
    if (m_folderName.isEmpty() || projectUuid().isEmpty()) {
        on_taskFinished(tr("export path or template id is null!"), true);
        return false;
    }
    const QString infoPath = folder + QStringLiteral("/info.json");
    qDebug() << "engine projuuid:" << m_engineManager->getCurrentCloudProjectUuid();
    int kind = CTNProjectUploadTask::kExportMode;
    STNCompileSettings settings;
    if (m_exportMode == DraftUpload) {
        qDebug() << "export task..";
        if (!QFileInfo::exists(infoPath)) {
            CVxMessageLogger().error("updateExportTaskInfo info.json file not exists!");
            on_taskFinished(tr("json file:") + infoPath + tr(" is not exists!"), true);
            return false;
        }
        m_taskFiles.append({ STNTaskFile::kInfoJson, QStringLiteral("f_json"), infoPath, false });
    } else if (m_exportMode == ServerRender) {
        qDebug() << "compile task..";
        m_compileInfo.aspectRatio = m_engineManager->getCurrentRatio();
        // The engine's 16v9 becomes 16:9 for the compile info.
        m_compileInfo.aspectRatio.replace(QLatin1Char('v'), QLatin1Char(':'));
        if (m_previewTimeline) {
            const SVxProjVideoSettings& video = m_previewTimeline->getVideoResolution();
            // The shorter side sets the level, so 1920x1080 and 1080x1920 both give 1080.
            m_compileInfo.sizeLevel = std::int32_t(std::min(video.width, video.height));
        }
        m_compileInfo.projectUuid = projectUuid();
        m_taskFiles.append(
            { STNTaskFile::kCompileXml, QStringLiteral("f_xml"), folder + QStringLiteral("/compile.xml"), false });
        settings.cloudProjectId = m_engineManager->getCloudProjectId(projectUuid()).toInt();
        settings.resolution = m_exportInfo.resolution;
        settings.name = m_exportInfo.name;
        settings.format = m_exportInfo.format;
        kind = CTNProjectUploadTask::kCompileMode;
    }
    // Looked up by uploadTime(), the same key cancelPublicExport uses to remove the task.
    m_projUploadTask = CTNProjectTaskManager::getInstance()->getUploadTask(uploadTime());
    if (!m_projUploadTask) {
        CVxMessageLogger().error("updateExportTaskInfo::addUploadProjectTask failed!");
        on_taskFinished(tr("get upload task obj error!"), true);
        return false;
    }
    m_projUploadTask->setUploadTaskInfo(
        kind, projectUuid(), infoPath, m_taskFiles, m_publicFootages, m_compileInfo, settings, this);
    return true;
}

void CTNTemplateExportDialog::handleTaskError(const QString& message)
{
    CVxMessageLogger().error("task error:%s", qPrintable(message));
    releaseRatioTimelines();
    if (auto* waiting = qobject_cast<QDialog*>(m_waitingDialog.data()))
        waiting->reject();
    // A run already marked as failed sends no second signal.
    if (m_taskResult != TaskFailed)
        emit failedExport(message);
}

// The list is emptied afterwards, so a repeated call finds nothing to destroy twice.
void CTNTemplateExportDialog::releaseRatioTimelines()
{
    for (const QSharedPointer<CTNTimeline>& timeline : qAsConst(m_ratioTimelines)) {
        if (m_engineManager && timeline)
            m_engineManager->destroyVxsTimeline(timeline.data());
    }
    m_ratioTimelines.clear();
}

// Does more than release timelines: it also deletes the interflow folder and closes the waiting
// dialog as accepted.
void CTNTemplateExportDialog::releaseExportTimelines()
{
    releaseRatioTimelines();
    const QString folder = interflowFolder();
    if (QFileInfo::exists(folder)) {
        qDebug() << "remove dir:" << folder;
        CTNSDKCommonInterface::deleteDirectory(folder, false);
    }
    if (auto* waiting = qobject_cast<QDialog*>(m_waitingDialog.data()))
        waiting->accept();
}

// The engine is stopped before its timelines are destroyed, and the upload task is removed last,
// after the folders.
void CTNTemplateExportDialog::cancelPublicExport()
{
    if (m_engineManager)
        m_engineManager->stop(0);
    releaseExportTimelines();
    const QString inner = innerAssetFolder();
    if (QFileInfo::exists(inner))
        CTNSDKCommonInterface::deleteDirectory(inner, true);
    CTNProjectTaskManager::getInstance()->removeUploadTask(uploadTime(), false);
}
