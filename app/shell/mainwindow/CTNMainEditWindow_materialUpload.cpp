/*
 * Uploads a media file to the cloud, registers it there as a resource of the current project, and
 * follows the server's job on it to the end. The transfer's finish leads to the registration,
 * which puts an entry with its own timer into m_resourcePollMap; the job's answers find that entry
 * again and remove it once the job is done or has failed. Both stages drive one progress value,
 * the transfer its first half and the job its second.
 */
#include "CTNMainEditWindow.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpResourceOutputs.h"
#include "CTNLoginDialog.h"
#include "CTNMediaTypeUtils.h"
#include "CTNReminderWidget.h"
#include "CTNUploadClient.h"
#include "CTNUploadProgressWidget.h"
#include "CVxMessageLogger.h"

#include <QFileInfo>

namespace {

// What "resource/create" is told the file is: 1 video, 2 audio, 3 image; anything else counts as
// a video.
int cloudResourceType(const QString& file)
{
    if (CTNMediaTypeUtils::isAudioFileType(file))
        return 2;
    if (CTNMediaTypeUtils::isImageFileType(file))
        return 3;
    return 1;
}

// The server job's states the poll tells apart.
constexpr int kJobRunning = 0;
constexpr int kJobDone = 1;
constexpr int kJobFailed = 2;
constexpr int kJobQueued = 5;

} // namespace

void CTNMainEditWindow::on_uploadAsset(QString file)
{
    // The login dialog opens only for a user not logged in; dismissing it drops the upload.
    if (!CTNHttpGetEffectManager::getInstance()->isLoggedIn() && (new CTNLoginDialog(this))->exec() != QDialog::Accepted)
        return;
    // The resource is registered under the project's cloud id, which is looked up by this uuid.
    if (m_engineManager && m_engineManager->getCurrentCloudProjectUuid().isEmpty()) {
        showReminder(tr("Please upload the project first"), this);
        return;
    }
    if (!QFileInfo::exists(file))
        return;
    auto* client = new CTNUploadClient(this);
    connect(client, &CTNUploadClient::signalTransferProgress, this, &CTNMainEditWindow::on_aliUploadProgress);
    connect(client, &CTNUploadClient::signalCertificateinfo, this, &CTNMainEditWindow::on_aliUploadResourceFinish);
    // The client is a thread object that goes once its run has ended, so no pointer to it is kept.
    connect(client, &QThread::finished, client, &QObject::deleteLater);
    client->uploadFile(file);
}

void CTNMainEditWindow::on_aliUploadProgress(QString file, float value)
{
    // A transfer value of 0.8 shows as 0.4.
    if (m_uploadProgress)
        m_uploadProgress->updateUploadProgress(file, value * 0.5f);
}

void CTNMainEditWindow::on_aliUploadResourceFinish(map_upload_task result)
{
    if (result.isEmpty()) {
        CVxMessageLogger().info("on_aliUploadResourceFinish:reslut empty");
        return;
    }
    auto entry = result.cbegin();
    // Only the first entry with a file name is registered.
    while (entry != result.cend() && entry.key().isEmpty())
        ++entry;
    if (entry == result.cend())
        return;
    const QString file = entry.key();
    const STNUploadCertificate& certificate = entry.value();
    STNResourceCreateInfo resource;
    resource.id = certificate.objectId;
    resource.type = cloudResourceType(file);
    resource.resourceNames = QStringList { file };
    resource.resourceUrl = certificate.host + QLatin1Char('/') + certificate.relativePath;
    resource.isDir = false;
    if (m_engineManager)
        resource.projectId = m_engineManager->getCloudProjectId(m_engineManager->getCurrentCloudProjectUuid());
    // The title is the bare name: "/media/a/clip.mp4" gives "clip.mp4", while resourceNames keeps
    // the path as passed.
    resource.title = QFileInfo(file).fileName();
    HTTP::CTNHttpCreateResourceOutput created;
    if (!CTNHttpGetEffectManager::getInstance()->createResource(resource, created))
        return;

    // Keyed by the resource's id, which is what the job's answers are looked up by.
    SResourcePoll& poll = m_resourcePollMap[created.resourceId];
    // A resource registered again keeps one timer.
    delete poll.timer;
    poll.timer = new QTimer(this);
    poll.timer->setInterval(1000);
    connect(poll.timer, &QTimer::timeout, this, &CTNMainEditWindow::pollResourceJobs);
    poll.timer->start();
    poll.resourceId = created.resourceId;
    poll.jobId = created.jobId;
    poll.file = file;
}

void CTNMainEditWindow::pollResourceJobs()
{
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    // A tick of one timer asks about every entry, so two waiting resources make four requests a
    // second.
    for (const SResourcePoll& poll : qAsConst(m_resourcePollMap))
        service->getJobinfo(poll.resourceId, poll.jobId, UPLOADTYPE_RESOURCE);
}

void CTNMainEditWindow::on_uplpadJobProgress(
    QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type)
{
    if (type != UPLOADTYPE_RESOURCE || !m_uploadProgress)
        return;
    // An answer that comes after its poll has ended finds no entry and is dropped, so an end is
    // not told twice.
    const auto entry = m_resourcePollMap.find(taskid);
    if (entry == m_resourcePollMap.end())
        return;
    const auto endPoll = [this, entry] {
        // Copied first, because erasing the entry makes the iterator invalid.
        const SResourcePoll poll = entry.value();
        m_resourcePollMap.erase(entry);
        poll.timer->stop();
        poll.timer->deleteLater();
        return poll;
    };
    // Tested before the progress, so a failed job that reports 100 still ends as an error.
    if (progress.status == kJobFailed) {
        CVxMessageLogger().error("msg:%s taskid%s", qUtf8Printable(msg), qUtf8Printable(taskid));
        endPoll();
        showReminder(tr("Error uploading draft"), this);
    } else if (progress.status == kJobDone || progress.progress == 100) {
        const SResourcePoll poll = endPoll();
        m_uploadProgress->updateUploadProgress(poll.file, 1.0f);
        CTNHttpGetEffectManager::getInstance()->getResourceInfo(poll.resourceId.toULongLong());
    } else if (progress.status == kJobRunning || progress.status == kJobQueued) {
        // The job's share starts at 0.5, where the transfer's ended.
        m_uploadProgress->updateUploadProgress(entry->file, float(progress.progress / 200 + 0.5));
    }
}

void CTNMainEditWindow::on_getResourceInfoResponse(QString, SResourceInfo, QString msg, bool success)
{
    if (!success)
        CVxMessageLogger().error("TARNELLoger:%s", qUtf8Printable(msg));
}
