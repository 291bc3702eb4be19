#include "CTNHTTPSynchronization.h"

#include "CTNDownloadTarget_p.h"
#include "CTNHttpFetch_p.h"
#include "CTNHttpTaskParameter.h"
#include "CTNNetworkAccessManager.h"
#include "CTNReplyEvent.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTimer>

#include <utility>

namespace {

std::atomic<CTNHTTPSynchronization::LogHook> g_logHook { nullptr };

// How often a waiting execute looks at the stop flag.
constexpr int kStopPollMilliseconds = 20;

} // namespace

void CTNHTTPSynchronization::setLogHook(LogHook hook)
{
    g_logHook.store(hook, std::memory_order_release);
}

CTNHTTPSynchronization::CTNHTTPSynchronization(QObject* parent)
    : QObject(parent)
{
}

CTNHTTPSynchronization::~CTNHTTPSynchronization()
{
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->abort();
    }
    delete std::exchange(m_fetch, nullptr);
    m_download.reset();
    // The replies go with their manager, now, in this thread.
    delete m_manager;
    delete m_timer;
}

CTNHttpTaskResponse* CTNHTTPSynchronization::execute()
{
    if (!m_task)
        return nullptr;
    // Once the response is published its owner may delete the task, so it is not read after.
    CTNHttpTaskResponse* response = m_task->getResponse();
    ensureManager(nullptr);
    if (sendRequest())
        waitForEnd();
    return response;
}

void CTNHTTPSynchronization::requestStop()
{
    m_stopRequested.store(1, std::memory_order_release);
}

void CTNHTTPSynchronization::customEvent(QEvent* event)
{
    if (event->type() != QEvent::Type(CTNDownloadRequestEvent::EventType))
        return;
    CVxWaitableEvent* completion = static_cast<CTNDownloadRequestEvent*>(event)->completionEvent();
    if (!completion || !m_task)
        return;
    ensureManager(completion);
    // A request that cannot be sent has ended too; its requester need not wait out its limit.
    if (!sendRequest())
        endRequest();
}

void CTNHTTPSynchronization::ensureManager(CVxWaitableEvent* completionEvent)
{
    if (!m_manager) {
        m_manager = new CTNNetworkAccessManager(completionEvent, this);
        m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        connect(m_manager, &QNetworkAccessManager::finished, this, &CTNHTTPSynchronization::slotReplyFinished);
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CTNHTTPSynchronization::slotTimeOut);
    }
}

// Waits for events rather than sleeping between polls, so that a reply is handled as soon as it
// arrives; the wake-up timer bounds how late a stop request is seen.
void CTNHTTPSynchronization::waitForEnd()
{
    QTimer wakeUp;
    wakeUp.start(kStopPollMilliseconds);
    while (m_busy && m_stopRequested.load(std::memory_order_acquire) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (m_busy)
        giveUp(tr("Operation canceled"));
}

void CTNHTTPSynchronization::trace(const QString& text) const
{
    if (LogHook hook = g_logHook.load(std::memory_order_acquire))
        hook(text, m_task ? m_task->getTaskId() : QString());
}
