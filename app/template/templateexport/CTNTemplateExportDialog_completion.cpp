// The end of an interactive export: the preview compile after the package, the upload to the
// material centre when logged in, and the user's cancel.
#include "CTNTemplateExportDialog.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "STNTemplateUploadInfo.h"
#include "TNCloudPathSwap.h"

#include <QDebug>
#include <QFileInfo>

namespace {

QString existingUploadFile(const QString& path)
{
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

bool CTNTemplateExportDialog::updateExportTaskInfo(const QString& packagePath)
{
    Q_UNUSED(packagePath)
    if (compileTemplatePreview())
        return true;
    failExport(tr("export template failed when task finished!"));
    return false;
}

bool CTNTemplateExportDialog::switchWebClipPaths(CTNTimeline* timeline, bool toDirect)
{
    return resetCloudFilePath(timeline, m_engineManager, toDirect, 0);
}

void CTNTemplateExportDialog::on_waitingdlgClose()
{
    const bool ok = m_previewTimeline && switchWebClipPaths(m_previewTimeline.data(), false);
    if (m_taskResult == 2) {
        removeRunFolders();
        return;
    }
    auto* waiting = qobject_cast<QDialog*>(m_waitingDialog.data());
    if (!ok) {
        failExport(tr("export template failed when task finished!"));
        return;
    }
    CTNHttpGetEffectManager* http = CTNHttpGetEffectManager::getInstance();
    if (!http || !http->isLoggedIn() || m_exportMode != TemplateExport) {
        if (waiting)
            waiting->accept();
        accept();
        emit finishExport();
        return;
    }
    STNTemplateUploadInfo upload;
    const QString folder = exportPath();
    if (!m_folderName.isEmpty() && !m_projectUuid.isEmpty()) {
        upload.materialFile = existingUploadFile(folder + QLatin1Char('/') + m_projectUuid + QStringLiteral(".template"));
        upload.coverFile = existingUploadFile(folder + QLatin1Char('/') + m_folderName + QStringLiteral(".png"));
        upload.previewVideoFile = existingUploadFile(folder + QLatin1Char('/') + m_folderName + QStringLiteral(".mp4"));
    }
    upload.customDisplayName = m_runForm.name;
    upload.materialType = 19;
    upload.category = 1;
    upload.kind = 3;
    upload.description = m_runForm.englishDescription;
    upload.descriptionZhCn = m_runForm.description;
    connect(http, &CTNHttpGetEffectManager::signaluploadTemplateFinish, this,
        &CTNTemplateExportDialog::on_uploadTemplateFinish, Qt::UniqueConnection);
    if (!http->uploadTemplate(upload))
        failExport(tr("upload template file failed!"));
}

void CTNTemplateExportDialog::on_uploadTemplateFinish(QString proid, bool bsuccess, QString msg)
{
    Q_UNUSED(proid)
    if (auto* waiting = qobject_cast<QDialog*>(m_waitingDialog.data()))
        waiting->accept();
    if (bsuccess) {
        accept();
        emit finishExport();
        return;
    }
    CVxMessageLogger().error("upload template error:%s", qPrintable(msg));
    reject();
    emit failedExport(msg);
}

void CTNTemplateExportDialog::on_cancelCurrentTask()
{
    qDebug() << "cancel task now..";
    m_taskResult = 2;
    if (m_exportMode == DraftUpload)
        emit resetEditStatus();
    if (m_exportMode != TemplateExport)
        return;
    cancelInteractiveExport();
    accept();
}
