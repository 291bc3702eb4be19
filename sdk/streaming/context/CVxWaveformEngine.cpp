#include "CVxWaveformEngine.h"

#include "CVxEvent.h"
#include "CVxThread.h"
#include "CVxWaveformCache_p.h"
#include "CVxWaveformEngineEvents_p.h"
#include "CVxWaveformEngineWorker_p.h"
#include "CVxWaveformGetter.h"
#include "CVxWaveformRequestQueue_p.h"
#include "VxNextRequestId_p.h"

CVxWaveformEngine::CVxWaveformEngine()
    : m_queue(std::make_unique<CVxWaveformRequestQueue>())
    , m_cache(std::make_unique<CVxWaveformCache>())
    , m_workerThread(std::make_unique<CVxThread>())
{
    m_worker = new CVxWaveformEngineWorker(this, m_queue.get());
    m_workerThread->setObjectName(CVxString::fromLatin1("Waveform Engine Worker"));
    m_worker->moveToThread(m_workerThread.get());
    m_workerThread->start(CVxThread::LowPriority);
}

CVxWaveformEngine::~CVxWaveformEngine()
{
    stopDelivery();
    cancelRequest(0);
    VxSendWorkerCommand<CVxWaveformEngineRequest>(m_worker, VxWaveformCommandBarrier);
    m_queue->takeFinished();
    m_cache->clear();
    VxSendWorkerCommand<CVxWaveformEngineRequest>(m_worker, VxWaveformCommandReleaseReaders);
    m_worker->deleteLater();
    m_workerThread->quit();
    m_workerThread->wait(CVxThread::WaitForever);
}

std::int64_t CVxWaveformEngine::addRequest(CVxWaveformGetter* getter, const CVxString& path,
    std::int64_t samplesPerPoint, std::int64_t firstPoint, std::int64_t pointCount)
{
    if (!getter || path.isEmpty() || samplesPerPoint < 1 || firstPoint < 0)
        return 0;
    const std::int64_t id = m_nextRequestId;
    m_nextRequestId = VxNextRequestId(id);
    auto request = std::make_unique<SVxWaveformRequest>();
    request->id = id;
    request->path = path;
    request->samplesPerPoint = samplesPerPoint;
    request->firstPoint = firstPoint;
    request->pointCount = pointCount;
    if (request->wholeFile()) {
        if (const CVxWaveformCache::SEntry* cached = m_cache->find(path, samplesPerPoint)) {
            getter->onWaveformReady(id, samplesPerPoint, 0, cached->leftPeaks, cached->rightPeaks);
            return id;
        }
    }
    getter->addRef();
    request->getter.reset(getter);
    bool wasEmpty = false;
    if (const std::int64_t pending = m_queue->addPending(std::move(request), &wasEmpty))
        return pending;
    if (wasEmpty)
        CVxObject::postEvent(m_worker, new CVxEvent(VxWaveformEventWork));
    return id;
}

void CVxWaveformEngine::cancelRequest(std::int64_t requestId)
{
    m_queue->cancel(requestId);
}

int CVxWaveformEngine::pendingRequestCount() const
{
    return m_queue->pendingCount();
}

void CVxWaveformEngine::handleEvent(CVxEvent* event)
{
    if (event->type() == VxWaveformEventResultsReady)
        deliverResults();
}

void CVxWaveformEngine::deliverResults()
{
    for (std::unique_ptr<SVxWaveformRequest>& request : m_queue->takeFinished()) {
        CVxWaveformGetter* getter = request->getter.get();
        if (request->leftPeaks.empty() && request->rightPeaks.empty()) {
            getter->onWaveformFailed(request->id, request->samplesPerPoint);
            continue;
        }
        if (!request->wholeFile()) {
            getter->onWaveformReady(
                request->id, request->samplesPerPoint, request->firstPoint, request->leftPeaks, request->rightPeaks);
            continue;
        }
        const CVxWaveformCache::SEntry* entry = m_cache->insert(
            request->path, request->samplesPerPoint, std::move(request->leftPeaks), std::move(request->rightPeaks));
        getter->onWaveformReady(request->id, entry->samplesPerPoint, 0, entry->leftPeaks, entry->rightPeaks);
    }
    m_cache->trim(kCachedWaveforms);
}
