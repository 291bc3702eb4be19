#include "CVxStreamingVideoSourcePreloader_p.h"

#include "CVxMessageLogger.h"
#include "CVxReplyEvent.h"
#include "CVxStreamingVideoSource_p.h"
#include "CVxThread.h"

#include <algorithm>

namespace {

constexpr unsigned kPreloaderStopWaitMs = 5000;

class CVxPreloaderOpenBatchEvent : public CVxEvent {
public:
    explicit CVxPreloaderOpenBatchEvent(std::int64_t key)
        : CVxEvent(CVxStreamingVideoSourcePreloaderWorker::EventOpenBatch)
        , key(key)
    {
    }

    const std::int64_t key;
};

} // namespace

CVxStreamingVideoSourcePreloaderWorker::CVxStreamingVideoSourcePreloaderWorker(
    CVxStreamingVideoSourcePreloader* preloader)
    : m_preloader(preloader)
{
}

void CVxStreamingVideoSourcePreloaderWorker::customEvent(CVxEvent* event)
{
    if (event->type() == EventSync)
        static_cast<CVxReplyEvent*>(event)->reply();
    else if (event->type() == EventOpenBatch)
        m_preloader->openBatch(static_cast<CVxPreloaderOpenBatchEvent*>(event)->key);
}

CVxStreamingVideoSourcePreloader::CVxStreamingVideoSourcePreloader(CVxStreamingVideoSource* source)
    : m_source(source)
    , m_worker(std::make_unique<CVxStreamingVideoSourcePreloaderWorker>(this))
    , m_thread(std::make_unique<CVxThread>())
{
    m_thread->setObjectName(CVxString::fromLatin1("preloader"));
    m_worker->moveToThread(m_thread.get());
    m_thread->start(CVxThread::InheritPriority);
}

CVxStreamingVideoSourcePreloader::~CVxStreamingVideoSourcePreloader()
{
    stop();
    m_thread->quit();
    m_thread->wait(CVxThread::WaitForever);
    m_worker.reset();
}

void CVxStreamingVideoSourcePreloader::onPlaybackTick(
    const CVxEngineTimeline& timeline, std::int64_t time, std::int32_t /*hostFrameFlag*/)
{
    if (!m_source->isPlaying())
        return;
    scheduleAhead(timeline, time);
    dispatchNextBatch();
    harvest(timeline, time);
}

void CVxStreamingVideoSourcePreloader::dispatchNextBatch()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    // One batch at a time: the worker opens in playback order.
    for (auto& [key, batch] : m_batches) {
        if (batch->state > SVxPreloadBatch::New)
            continue;
        const bool opens = std::any_of(batch->items.begin(), batch->items.end(),
            [](const std::unique_ptr<SVxPreloadItem>& item) { return !item->reuse; });
        if (!opens) {
            batch->state = SVxPreloadBatch::Ready;
            return;
        }
        batch->state = SVxPreloadBatch::Posted;
        CVxObject::postEvent(m_worker.get(), new CVxPreloaderOpenBatchEvent(key));
        return;
    }
}

void CVxStreamingVideoSourcePreloader::reset()
{
    CVxObject::removePostedEvents(m_worker.get(), CVxStreamingVideoSourcePreloaderWorker::EventOpenBatch);
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (auto batch = m_batches.begin(); batch != m_batches.end();) {
            if (batch->second->state < SVxPreloadBatch::Taken) {
                batch = m_batches.erase(batch);
                continue;
            }
            if (batch->second->state == SVxPreloadBatch::Taken) {
                // The worker finishes the reader it has begun and leaves the others.
                batch->second->abandoned = true;
                for (const std::unique_ptr<SVxPreloadItem>& item : batch->second->items) {
                    if (item->state == SVxPreloadItem::New)
                        item->state = SVxPreloadItem::Cancelled;
                }
            }
            ++batch;
        }
    }
    // What was opened goes to the source, where the scan that follows finds each reader again for its
    // clip; dropped, it would be opened once more, and the clip would take whatever the pools held
    // when the scan came. Playback is late when it jumps, so a reader still being opened is not
    // waited for (no window has started by the earliest time: the batches are only polled); it is
    // handed over once it is open, or as soon as a clip of its file needs a reader.
    awaitOpeningBatches(std::numeric_limits<std::int64_t>::min());
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        handOverReadyBatches(false);
    }
    clearScanState();
}

void CVxStreamingVideoSourcePreloader::stop()
{
    CVxObject::removePostedEvents(m_worker.get(), CVxStreamingVideoSourcePreloaderWorker::EventOpenBatch);
    m_stopping = true;
    CVxWaitableEvent replied(true, false);
    CVxObject::postEvent(
        m_worker.get(), new CVxReplyEvent(CVxStreamingVideoSourcePreloaderWorker::EventSync, &replied));
    if (!replied.wait(kPreloaderStopWaitMs)) {
        CVxMessageLogger().error("Unable to stop video source preloader");
        replied.wait(CVxWaitableEvent::WaitForever);
    }
    m_stopping = false;
    deleteAllBatches();
    m_source->readerPools().forgetPlayback();
    clearScanState();
    m_sequence = 0;
}

void CVxStreamingVideoSourcePreloader::deleteAllBatches()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_batches.clear();
}

void CVxStreamingVideoSourcePreloader::clearScanState()
{
    m_scanPoint = kUnset;
    m_scanned.clear();
    for (ResidentList& list : m_resident)
        list.clear();
    m_residentBuiltAt = kUnset;
}
