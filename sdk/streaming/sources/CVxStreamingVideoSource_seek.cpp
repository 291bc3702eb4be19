#include "CVxStreamingVideoSource_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "CVxWebReaderManager.h"
#include "VxStreamingEventTypes.h"

void CVxStreamingVideoSource::queueSeekRequest(std::int32_t timelineId, std::int64_t time, std::int32_t liveWindowId,
    const SVxVideoResolution& resolution, std::int32_t flags)
{
    CVxWebReaderManager* web = m_engine->webReaderManager();
    bool wasEmpty = false;
    {
        // Only the newest seek waits: the positions a scrub passed over are not worth a frame.
        const std::lock_guard<std::mutex> lock(m_seekLock);
        // A web read that waits for an older seek's data gives up, so that this one is served soon.
        // Set under the queue's lock, so that the seek being taken cannot clear it unseen.
        if (web)
            web->setInterruptWaits(true);
        wasEmpty = m_seekQueue.empty();
        m_seekQueue.clear();
        m_seekQueue.push_back(SSeekRequest { timelineId, liveWindowId, time, resolution, flags });
    }
    if (wasEmpty)
        CVxObject::postEvent(this, new CVxEvent(EventSeekPending));
}

void CVxStreamingVideoSource::processPendingSeek()
{
    if (m_mode != ModeSeek)
        stopStreaming();
    m_stopped = false;
    m_mode = ModeSeek;
    CVxWebReaderManager* web = m_engine->webReaderManager();
    SSeekRequest seek;
    {
        // Without a credit the seek stays queued; the credit's return retries.
        const std::lock_guard<std::mutex> lock(m_seekLock);
        if (m_seekQueue.empty() || !m_engine->tryAcquireVideoCredit())
            return;
        seek = m_seekQueue.front();
        m_seekQueue.pop_front();
        // The newest seek is under way: web reads wait for its data again. Cleared for a seek that
        // is not served too, or the waits of later requests would keep giving up.
        if (web)
            web->setInterruptWaits(false);
    }
    // What older requests fetched ahead is no longer wanted.
    if (web)
        web->cancelAllPrefetches();
    const CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(seek.timelineId);
    if (!timeline) {
        CVxMessageLogger().error("Invalid timeline id=%d", seek.timelineId);
        if (seek.flags & VxSourceSeekAwaitsPreloading)
            m_engine->onSeekPreloadingAbandoned();
        m_engine->postStatus(VxStatusSeekNotServed, 0, 0);
        m_engine->releaseVideoCredit();
    } else {
        if (seek.timelineId != m_timelineId || timeline.get() != m_timeline.get()) {
            releaseAllClipSlots();
            m_timeline = timeline;
            m_timelineId = seek.timelineId;
        }
        m_outputTime = seek.time;
        m_resolution = seek.resolution;
        if (seek.time > timeline->duration())
            m_engine->releaseVideoCredit();
        else
            renderTimelineFrame(seek.liveWindowId, seek.resolution, true, false, seek.flags);
    }
    bool more = false;
    {
        const std::lock_guard<std::mutex> lock(m_seekLock);
        more = !m_seekQueue.empty();
    }
    if (more)
        CVxObject::postEvent(this, new CVxEvent(EventSeekPending));
}
