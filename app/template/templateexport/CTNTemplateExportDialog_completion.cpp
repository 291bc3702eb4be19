// The end of an interactive export: the preview compile after the package, the upload to the
// material centre when logged in, and the user's cancel.
#include "CTNTemplateExportDialog.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNProjectTaskManager.h"
#include "CTNReminderWidget.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplatePackage.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"
#include "STNTemplateUploadInfo.h"
#include "TNCloudPathSwap.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// Gives an empty string for a file that is not on disk, so an upload field holds either the path
// of an existing file or nothing.
QString existingUploadFile(const QString& path)
{
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

// The argument is ignored: the project file's path is rebuilt from the interflow folder and the
// template id, the same two values on_beginExportAndGenerateProject passes to the package
// generation. The two must stay in step, or the existence check below fails.
bool CTNTemplateExportDialog::updateExportTaskInfo(const QString& packagePath)
{
    Q_UNUSED(packagePath)
    if (m_exportMode == TemplateExport || m_exportMode == NoExport) {
        if (compileTemplatePreview())
            return true;
        failExport(tr("export template failed when task finished!"));
        return false;
    }
    const QString projectFile = interflowFolder() + QLatin1Char('/') + projectUuid() + QStringLiteral(".project");
    if (!QFileInfo::exists(projectFile)) {
        CVxMessageLogger().error("updateExportTaskInfo project file not exists!");
        on_taskFinished(tr("projfile:") + projectFile + tr(" is not exists!"), true);
        return false;
    }
    const STNTaskFile entry { STNTaskFile::kProject, QStringLiteral("f_project"), projectFile, false };
    m_taskFiles.append(entry);
    if (!m_projUploadTask) {
        CVxMessageLogger().error("updateExportTaskInfo m_projUploadTask is null!");
        on_taskFinished(tr("upload task obj is null!"), true);
        return false;
    }
    m_projUploadTask->uploadFile(entry);
    return true;
}

// A failure reported without the flag also removes the upload task; with an empty text the flag
// has no effect.
void CTNTemplateExportDialog::on_taskFinished(QString errStr)
{
    on_taskFinished(errStr, true);
}

// An empty text means success. The upload task is removed only on failure and only when the caller
// asks for it; its id is the upload time.
void CTNTemplateExportDialog::on_taskFinished(QString errStr, bool isDeleteTask)
{
    if (errStr.isEmpty()) {
        releaseExportTimelines();
        m_taskResult = TaskFinished;
        if (m_exportMode == DraftUpload)
            showReminder(tr("upload success!"), this);
        return;
    }
    handleTaskError(errStr);
    m_taskResult = TaskFailed;
    if (isDeleteTask)
        CTNProjectTaskManager::getInstance()->removeUploadTask(uploadTime(), false);
}

// Writes the project info of every ratio's timeline first, then starts packing them into one
// project package. The first failure ends the run through on_taskFinished, so nothing is packed
// from an incomplete set.
void CTNTemplateExportDialog::on_beginExportAndGenerateProject()
{
    if (m_ratioTimelines.isEmpty() || projectUuid().isEmpty()) {
        on_taskFinished(tr("parameter is empty!"), true);
        return;
    }
    CTNTemplatePackage* package = m_engineManager ? m_engineManager->getTemplatePackage() : nullptr;
    if (!package) {
        on_taskFinished(tr("parameter is null!"), true);
        return;
    }
    // The key is the ratio flag; an entry without a timeline is skipped and does not count as an
    // error.
    for (auto entry = m_ratioTimelines.cbegin(); entry != m_ratioTimelines.cend(); ++entry) {
        if (entry.value() && !package->exportProjectInfo(projectUuid(), entry.value().data(), entry.key())) {
            on_taskFinished(tr("export project info error!"), true);
            return;
        }
    }
    if (!package->generateProjectPackage(innerAssetFolder(), projectUuid(), interflowFolder())) {
        on_taskFinished(tr("generate project package error!"), true);
        m_taskResult = TaskFailed;
    }
}

// Microseconds in and out. A 10 s preview gives 3000000, a 2 s one 1000000. The comparison is
// strict, so exactly 3 s gives the middle, 1500000; an empty or negative duration gives 0.
std::int64_t CTNTemplateExportDialog::publicCoverTime(std::int64_t previewDuration)
{
    constexpr std::int64_t kCoverTime = 3000000;
    if (previewDuration > kCoverTime)
        return kCoverTime;
    return previewDuration < 1 ? 0 : previewDuration / 2;
}

// The path stays empty unless the file was written. m_coverImage keeps the grab at full size, even
// when saving fails; only the saved copy is scaled.
bool CTNTemplateExportDialog::makePublicCover(QString& path)
{
    path.clear();
    if (!m_previewTimeline || !m_engineManager)
        return false;
    const std::int64_t time = publicCoverTime(m_previewTimeline->getMaxOutPointExceptBackgroundTrack());
    const QImage image = m_engineManager->grabImageFromTimeline(m_previewTimeline.data(), time, 1, 1, 0);
    if (image.isNull())
        return false;
    m_coverImage = image;
    const QString file = interflowFolder() + QLatin1Char('/') + m_folderName + QStringLiteral(".jpg");
    // The copy fits inside the timeline's resolution without distortion, so one side may be
    // smaller: a 1280x720 grab for a 1920x1920 timeline is saved as 1920x1080.
    const SVxProjVideoSettings& video = m_previewTimeline->getVideoResolution();
    if (!m_coverImage.scaled(int(video.width), int(video.height), Qt::KeepAspectRatio, Qt::SmoothTransformation)
             .save(file))
        return false;
    // Listed only after the save succeeded, so the upload is not handed a cover that was never
    // written.
    m_taskFiles.append({ STNTaskFile::kCoverImage, QStringLiteral("f_coverimage"), file, true });
    path = file;
    return true;
}

bool CTNTemplateExportDialog::switchWebClipPaths(CTNTimeline* timeline, bool toDirect)
{
    return resetCloudFilePath(timeline, m_engineManager, toDirect, 0);
}

// Puts the playlist paths back into the preview's web clips before looking at the result, so that
// a failed or cancelled run restores them too. After that a failed run only loses its folders,
// while any other run ends locally or goes on to the upload.
void CTNTemplateExportDialog::on_waitingdlgClose()
{
    const bool ok = m_previewTimeline && switchWebClipPaths(m_previewTimeline.data(), false);
    if (m_taskResult == TaskFailed) {
        removeRunFolders();
        return;
    }
    auto* waiting = qobject_cast<QDialog*>(m_waitingDialog.data());
    if (!ok) {
        failExport(tr("export template failed when task finished!"));
        return;
    }
    CTNHttpGetEffectManager* http = CTNHttpGetEffectManager::getInstance();
    // Without a login, or outside a template export, the run is complete here and nothing is
    // uploaded.
    if (!http || !http->isLoggedIn() || m_exportMode != TemplateExport) {
        if (waiting)
            waiting->accept();
        accept();
        emit finishExport();
        return;
    }
    STNTemplateUploadInfo upload;
    const QString folder = exportPath();
    // The package is named after the template id, the cover and preview video after the run's
    // folder name. If either name is empty, all three fields stay empty.
    if (!m_folderName.isEmpty() && !projectUuid().isEmpty()) {
        upload.materialFile
            = existingUploadFile(folder + QLatin1Char('/') + projectUuid() + QStringLiteral(".template"));
        upload.coverFile = existingUploadFile(folder + QLatin1Char('/') + m_folderName + QStringLiteral(".png"));
        upload.previewVideoFile = existingUploadFile(folder + QLatin1Char('/') + m_folderName + QStringLiteral(".mp4"));
    }
    upload.customDisplayName = m_runForm.name;
    upload.materialType = 19;
    upload.category = 1;
    upload.kind = 3;
    upload.description = m_runForm.englishDescription;
    upload.descriptionZhCn = m_runForm.description;
    // Connected before the upload starts, so an early answer is not missed. The manager is shared,
    // and without the unique connection a second export from this dialog would run the slot twice
    // per answer.
    connect(http, &CTNHttpGetEffectManager::signaluploadTemplateFinish, this,
        &CTNTemplateExportDialog::on_uploadTemplateFinish, Qt::UniqueConnection);
    if (!http->uploadTemplate(upload))
        failExport(tr("upload template file failed!"));
}

// The waiting dialog is accepted on failure too; the outcome shows in how this dialog closes and
// which signal follows. Unlike failExport, this branch does not itself delete the exported files.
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
    // Set before anything is torn down, so that on_waitingdlgClose, if it runs from here on, takes
    // its failed branch and does not start an upload.
    m_taskResult = TaskFailed;
    if (m_exportMode == TemplateExport) {
        cancelInteractiveExport();
        // A cancelled template export closes the dialog as accepted, but finishExport is not
        // emitted here.
        accept();
        return;
    }
    if (m_exportMode != DraftUpload && m_exportMode != ServerRender)
        return;
    cancelPublicExport();
    if (m_exportMode == DraftUpload)
        emit resetEditStatus();
}
