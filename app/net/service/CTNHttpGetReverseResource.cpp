#include "CTNHttpGetReverseResource.h"

#include "CTNHttpGetEffectManager.h"
#include "CVxMessageLogger.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kPollIntervalMs = 1000;
constexpr float kFailed = -1;
constexpr float kDone = 100;
// The job's own progress is shown up to here; the rest is the reversed resource's arrival.
constexpr double kJobShare = 90;

enum EJobStatus { kJobWaiting = 0, kJobDone = 1, kJobFailed = 2, kJobRunning = 5 };

} // namespace

CTNHttpGetReverseResource::CTNHttpGetReverseResource(QObject* parent)
    : QObject(parent)
{
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    connect(service, &CTNHttpGetEffectManager::signalGetResourceReverse, this,
        &CTNHttpGetReverseResource::on_GetResourceReverse);
    connect(service, &CTNHttpGetEffectManager::signalJobProgress, this,
        &CTNHttpGetReverseResource::on_ReverseJobProgress);
}

CTNHttpGetReverseResource::~CTNHttpGetReverseResource() = default;

void CTNHttpGetReverseResource::setReverseResource(qulonglong resourceId, const QString& localPath)
{
    if (resourceId == 0)
        CVxMessageLogger().error("TARNELLoger:ReverseResource id is 0");
    m_resourceId = resourceId;
    m_localPath = localPath;
}

void CTNHttpGetReverseResource::beginReverse()
{
    if (m_resourceId == 0) {
        emit signalReverseProgress(kFailed);
        return;
    }
    ask();
}

void CTNHttpGetReverseResource::cancelReverse()
{
    m_finished = true;
    stopPolling();
}

SResourceInfo CTNHttpGetReverseResource::reverseResourceInfo() const
{
    SResourceInfo record = m_reversed;
    record.id = QString::number(m_resourceId);
    return record;
}

void CTNHttpGetReverseResource::ask()
{
    if (!CTNHttpGetEffectManager::getInstance()->getResourceReverse(m_resourceId))
        fail("TARNELLoger:Failed to request network reverse resource!");
}

void CTNHttpGetReverseResource::fail(const char* why)
{
    CVxMessageLogger().info("%s", why);
    stopPolling();
    m_finished = true;
    emit signalReverseProgress(kFailed);
}

void CTNHttpGetReverseResource::on_GetResourceReverse(
    QString taskId, HTTP::CTNHttpGetResourceReverseOutput output, QString, bool success)
{
    // Every reverse alive hears every answer: only its own resource's counts.
    if (m_finished || taskId != QString::number(m_resourceId))
        return;
    if (!success) {
        fail("TARNELLoger:Failed to request network reverse resource!");
        return;
    }
    qDebug() << "------on_GetResourceReverse------" << output.jobId << output.resource.id << output.resource.m3u8Url
             << output.resource.url;
    if (!output.jobId.isEmpty()) {
        poll(output.jobId);
        return;
    }
    m_reversed = output.resource;
    if (m_reversed.m3u8Url.isEmpty()) {
        fail("TARNELLoger:Failed to request resource rollback");
        return;
    }
    // The server's playlist name, beside the clip's local playlist.
    const QString name = QFileInfo(m_reversed.m3u8Path).fileName();
    const QString reversed = name.isEmpty() ? QString() : QFileInfo(m_localPath).dir().filePath(name);
    if (reversed.isEmpty() || !QFileInfo::exists(reversed)) {
        fail("TARNELLoger:Failed to find reverse file!");
        return;
    }
    m_localPath = reversed;
    m_reversed.m3u8Path = reversed;
    m_finished = true;
    emit signalReverseProgress(kDone);
}

void CTNHttpGetReverseResource::poll(const QString& jobId)
{
    m_jobId = jobId;
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        connect(m_pollTimer, &QTimer::timeout, this, [this] {
            CTNHttpGetEffectManager::getInstance()->getJobinfo(m_jobId, m_jobId, UPLOADTYPE_REVERSE);
        });
    }
    m_pollTimer->start(kPollIntervalMs);
}

void CTNHttpGetReverseResource::stopPolling()
{
    if (!m_pollTimer)
        return;
    m_pollTimer->stop();
    m_pollTimer->deleteLater();
    m_pollTimer = nullptr;
}

void CTNHttpGetReverseResource::on_ReverseJobProgress(
    QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type)
{
    if (type != UPLOADTYPE_REVERSE || m_jobId.isEmpty() || taskid != m_jobId)
        return;
    if (m_finished) {
        stopPolling();
        return;
    }
    if (progress.status == kJobFailed) {
        CVxMessageLogger().info("TARNELLoger:ReverseJob failed:%s", qPrintable(msg));
        fail("TARNELLoger:ReverseJob failed");
        return;
    }
    if (progress.status == kJobDone || progress.progress == 100.0) {
        stopPolling();
        m_jobId.clear();
        CVxMessageLogger().info("TARNELLoger:Net resource ReverseJob finish:%s", qPrintable(msg));
        // The reversed resource is asked for again; its answer no longer names a job.
        ask();
        return;
    }
    if (progress.status == kJobWaiting || progress.status == kJobRunning) {
        qDebug() << "cur revserse progress is " << progress.progress;
        emit signalReverseProgress(float(qMin(progress.progress, kJobShare)));
    }
}
