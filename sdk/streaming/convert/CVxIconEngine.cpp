/*
 * Answers thumbnail requests from the shared cache when it can, and otherwise queues them for a
 * worker on a low-priority thread. The worker's results come back as an event, upon which the
 * finished requests are taken from the queue and their receivers called. The engine and its worker
 * share the queue, the cache and the abort flag, so shutting down has to stop the worker before
 * these go away.
 */
#include "CVxIconEngine_p.h"

#include "CVxEvent.h"
#include "CVxIconEngineEvents_p.h"
#include "CVxIconEngineWorker_p.h"
#include "CVxIconGetter.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "VxIconSizes_p.h"
#include "VxNextRequestId_p.h"

#include <cstdlib>

CVxIconEngine::CVxIconEngine(int iconSize)
    : m_iconSize(VxIconEngineSize(iconSize))
    , m_readerLimit(VxIconReaderLimit(std::getenv("VX_MAX_ICON_READER")))
    , m_abort(new CVxInterruptionRefObject())
    , m_cache(CVxIconCache::ofIconSize(m_iconSize))
    , m_workerThread(std::make_unique<CVxThread>())
{
    CVxMessageLogger().info() << "max file reader in icon Engine:" << m_readerLimit;
    m_worker = new CVxIconEngineWorker(this, &m_queue, m_cache.get(), m_abort.get(), m_iconSize, m_readerLimit);
    m_workerThread->setObjectName(CVxString::fromLatin1("Icon Engine Worker Thread"));
    m_worker->moveToThread(m_workerThread.get());
    m_workerThread->start(CVxThread::LowPriority);
}

CVxIconEngine::~CVxIconEngine()
{
    // The worker holds plain pointers to the queue, cache and abort flag, so the wait at the end
    // must outlast its thread before the members are destroyed.
    stopDelivery();
    clear();
    m_worker->deleteLater();
    m_workerThread->quit();
    m_workerThread->wait(CVxThread::WaitForever);
}

std::int64_t CVxIconEngine::requestIcon(CVxIconGetter* receiver, const CVxString& path, std::int64_t time, int flags)
{
    if (!receiver || path.isEmpty() || time < 0)
        return 0;
    const std::int64_t id = m_nextRequestId;
    // Advanced before the receiver is called, so that a request made from inside onIconReady gets
    // an id of its own. On a cache hit that call comes before this method has returned the id.
    m_nextRequestId = VxNextRequestId(id);
    CVxRefPtr<SVxIcon> cached;
    if (getIconFromCache(path, time, &cached, flags)) {
        receiver->onIconReady(cached.get(), id);
        return id;
    }
    auto request = std::make_unique<SVxIconRequest>();
    request->id = id;
    // The request owns this count, which keeps the receiver alive until the request is destroyed.
    receiver->addRef();
    request->receiver.reset(receiver);
    request->path = path;
    request->time = time;
    request->flags = flags;
    bool wasEmpty = false;
    // A nonzero result is the id to use in place of the new one, which then goes unused.
    if (const std::int64_t pending = m_queue.addPending(std::move(request), &wasEmpty))
        return pending;
    // One wake-up serves a whole run of requests, which relies on the worker carrying on until the
    // queue is empty.
    if (wasEmpty)
        CVxObject::postEvent(m_worker, new CVxEvent(VxIconEventWork));
    return id;
}

bool CVxIconEngine::getIconFromCache(const CVxString& path, std::int64_t time, CVxRefPtr<SVxIcon>* out, int flags)
{
    if (!out)
        return false;
    // Cleared first, so a refused request or a miss leaves null and not an earlier thumbnail.
    out->reset();
    if (path.isEmpty() || time < 0)
        return false;
    *out = m_cache->find(path, time, flags);
    return bool(*out);
}

void CVxIconEngine::cancelRequests(const CVxIconGetter* receiver)
{
    // Null is turned away because clear() passes it to removePending() to empty the queue for all
    // receivers.
    if (receiver)
        m_queue.removePending(receiver);
}

void CVxIconEngine::handleEvent(CVxEvent* event)
{
    if (event->type() == VxIconEventResultsReady)
        deliverResults();
}

void CVxIconEngine::deliverResults()
{
    for (const std::unique_ptr<SVxIconRequest>& request : m_queue.takeFinished()) {
        if (!request->result) {
            request->receiver->onIconFailed(request->id);
            continue;
        }
        request->receiver->onIconReady(request->result.get(), request->id);
    }
    // Storing does not bound the cache, so it may exceed the limit until a delivery trims it.
    m_cache->trim(kCachedThumbnails);
}

void CVxIconEngine::clear()
{
    m_queue.removePending(nullptr);
    // The flag has to stay up until the barrier command returns, so that work under way sees it.
    // Finished results are discarded after that, which also catches what the interrupted work
    // left; their receivers get no call. Cached thumbnails stay.
    m_abort->setInterruption(true);
    VxSendWorkerCommand<CVxIconEngineRequest>(m_worker, VxIconCommandBarrier);
    m_abort->setInterruption(false);
    m_queue.takeFinished();
    VxSendWorkerCommand<CVxIconEngineRequest>(m_worker, VxIconCommandReleaseReaders);
}
