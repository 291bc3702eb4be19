#include "CTNHttpGetReverseResource.h"

#include "CTNHttpGetEffectManager.h"
#include "CVxMessageLogger.h"
#include "TNSingleName.h"
#include "VxHandOffAnnotations.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QThread>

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
    , m_thread(std::make_unique<QThread>())
    , m_relay(std::make_unique<QObject>())
{
    // The worker's end, which orders its last touches before the destructor's, is Qt's and not
    // seen by a race checker: it is announced here and taken there.
    connect(
        m_thread.get(), &QThread::finished, m_thread.get(), [this] { VxAnnounceHandOff(this); }, Qt::DirectConnection);
    m_thread->start(QThread::InheritPriority);
    // Qt moves no object that has a parent: such a reverse stays on its parent's thread.
    if (!parent)
        moveToThread(m_thread.get());
    // By name: nothing of this thread's own travels in the queued call.
    connect(this, SIGNAL(start()), this, SLOT(on_StartTask()));
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    connect(service, &CTNHttpGetEffectManager::signalGetResourceReverse, m_relay.get(),
        [this](QString taskId, HTTP::CTNHttpGetResourceReverseOutput output, QString message, bool success) {
            SAnswer answer;
            answer.taskId = taskId;
            answer.reverse = output;
            answer.message = message;
            answer.success = success;
            handOver(answer);
        });
    connect(service, &CTNHttpGetEffectManager::signalJobProgress, m_relay.get(),
        [this](QString taskId, HTTP::CTNHttpJobProgressOutput output, QString message, ETNUPLOADTYPE type) {
            if (type != UPLOADTYPE_REVERSE)
                return;
            SAnswer answer;
            answer.isJob = true;
            answer.taskId = taskId;
            answer.job = output;
            answer.message = message;
            handOver(answer);
        });
}

CTNHttpGetReverseResource::~CTNHttpGetReverseResource()
{
    m_relay.reset();
    // The poll timer belongs to the worker: it goes there before the worker ends.
    if (thread() == m_thread.get())
        QMetaObject::invokeMethod(this, "stopPolling", Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    VxAcceptHandOff(this);
}

void CTNHttpGetReverseResource::handOver(const SAnswer& answer)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_inbox.append(answer);
    }
    QMetaObject::invokeMethod(this, "takeAnswers", Qt::QueuedConnection);
}

void CTNHttpGetReverseResource::takeAnswers()
{
    QList<SAnswer> answers;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        answers.swap(m_inbox);
    }
    for (const SAnswer& answer : answers) {
        if (answer.isJob)
            on_ReverseJobProgress(answer.taskId, answer.job, answer.message, UPLOADTYPE_REVERSE);
        else
            on_GetResourceReverse(answer.taskId, answer.reverse, answer.message, answer.success);
    }
}

void CTNHttpGetReverseResource::setReverseResource(qulonglong resourceId, const QString& localPath)
{
    if (resourceId == 0)
        CVxMessageLogger().error("TARNELLoger:ReverseResource id is 0");
    std::lock_guard<std::mutex> lock(m_lock);
    m_resourceId = resourceId;
    m_localPath = localPath;
}

void CTNHttpGetReverseResource::beginReverse()
{
    if (resourceId() == 0) {
        emit signalReverseProgress(kFailed);
        return;
    }
    emit start();
}

void CTNHttpGetReverseResource::cancelReverse()
{
    m_finished = true;
    QMetaObject::invokeMethod(this, "stopPolling");
}

SResourceInfo CTNHttpGetReverseResource::reverseResourceInfo() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    SResourceInfo record = m_reversed;
    record.id = QString::number(m_resourceId);
    return record;
}

QString CTNHttpGetReverseResource::localPath() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_localPath;
}

qulonglong CTNHttpGetReverseResource::resourceId() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_resourceId;
}

void CTNHttpGetReverseResource::on_StartTask()
{
    ask();
}

void CTNHttpGetReverseResource::ask()
{
    if (!CTNHttpGetEffectManager::getInstance()->getResourceReverse(resourceId()))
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
    if (m_finished || taskId != QString::number(resourceId()))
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
    takeReversed(output.resource);
}

void CTNHttpGetReverseResource::takeReversed(const SResourceInfo& reversed)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_reversed = reversed;
    }
    if (reversed.m3u8Url.isEmpty()) {
        fail("TARNELLoger:Failed to request resource rollback");
        return;
    }
    // The server's playlist name, one name beside the clip's local playlist and nowhere else.
    const QString name = QFileInfo(reversed.m3u8Path).fileName();
    const QString path = isSingleName(name) ? QFileInfo(localPath()).dir().filePath(name) : QString();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        fail("TARNELLoger:Failed to find reverse file!");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_localPath = path;
        m_reversed.m3u8Path = path;
    }
    m_finished = true;
    emit signalReverseProgress(kDone);
}

void CTNHttpGetReverseResource::poll(const QString& jobId)
{
    m_jobId = jobId;
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        connect(m_pollTimer, &QTimer::timeout, this,
            [this] { CTNHttpGetEffectManager::getInstance()->getJobinfo(m_jobId, m_jobId, UPLOADTYPE_REVERSE); });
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
    // Every reverse alive hears every job: only its own job's progress counts.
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
