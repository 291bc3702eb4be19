#include "CVxStreamingOutput.h"

#include "CVxMessageLogger.h"

#include <algorithm>
#include <chrono>

namespace {

enum EOutputMode : std::int32_t {
    VxOutputFastStart = 0x1,
    VxOutputLowLatenessThreshold = 0x2,
};

// A fast start shows the first frame this soon after it is decided, never later than the usual offset.
constexpr std::int64_t kFastStartMs = 10;
constexpr std::int64_t kPacingInitialOffsetMs = 300;
// Lateness and earliness the clock tolerates before it acts.
constexpr std::int64_t kToleratedLatenessMs = 15;
constexpr std::int64_t kToleratedEarlinessMs = 2;
// A late first frame moves the clock so that it is due this long after it was decided.
constexpr std::int64_t kFirstFrameMarginMs = 150;
// A far too late frame moves the clock so that it is due this long after it was decided.
constexpr std::int64_t kRebaseMarginMs = 50;
constexpr std::int64_t kReportedLatenessMs = 99;
constexpr std::int64_t kLowLatenessThresholdMs = 500;
constexpr std::int64_t kLatenessThresholdMs = 10000;

} // namespace

void CVxStreamingOutput::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        if (m_endOfStream && !m_held && m_queue.empty()) {
            m_endOfStream = false;
            lock.unlock();
            m_owner->onOutputEndOfStream();
            lock.lock();
            continue;
        }
        if (m_stopRequested) {
            finishStop();
            continue;
        }
        if (m_stopped || (!m_held && m_queue.empty())) {
            m_cond.wait(lock);
            continue;
        }
        if (!m_held) {
            m_held = std::move(m_queue.front());
            m_queue.pop_front();
        }
        const SPacing pacing = paceFrame(lock);
        if (!pacing.consumed)
            continue;
        const SQueuedFrame frame = std::move(*m_held);
        m_held.reset();
        if (pacing.show)
            present(frame, lock);
        m_owner->releaseVideoCredit();
    }
    releaseFrames();
}

void CVxStreamingOutput::present(const SQueuedFrame& frame, std::unique_lock<std::mutex>& lock)
{
    const CVxRefPtr<CVxEngineTimeline> timeline = m_timeline;
    lock.unlock();
    m_owner->onVideoFramePresented(frame.frame.get(), frame.time, frame.info ? &*frame.info : nullptr);
    if (timeline)
        timeline->setCurrentPosition(frame.time);
    lock.lock();
}

void CVxStreamingOutput::finishStop()
{
    releaseFrames();
    m_stopRequested = false;
    m_endOfStream = false;
    m_offset = 0;
    m_startTime = 0;
    m_mode = 0;
    m_timeline.reset();
    m_timeMap.reset();
    m_stopped = true;
    m_clockStarted = false;
    m_audioStarted = false;
    m_stopDone.set();
}

void CVxStreamingOutput::releaseFrames()
{
    if (m_held) {
        m_held.reset();
        m_owner->releaseVideoCredit();
    }
    for (std::size_t i = 0; i < m_queue.size(); ++i)
        m_owner->releaseVideoCredit();
    m_queue.clear();
}

CVxStreamingOutput::SPacing CVxStreamingOutput::paceFrame(std::unique_lock<std::mutex>& lock)
{
    const std::int64_t time = m_held->time;
    if (time < m_startTime) {
        CVxMessageLogger().error("Frame's stream time is little than start stream time!");
        return { true, false };
    }
    while (!m_audioStarted) {
        if (m_endOfStream)
            return { true, true };
        if (m_stopRequested || m_quit)
            return { false, false };
        m_cond.wait(lock);
    }
    const std::int64_t now = m_clock.elapsed();
    const bool first = !m_clockStarted;
    if (first) {
        m_clockStarted = true;
        if (m_mode & VxOutputFastStart) {
            m_offset = std::min(now + kFastStartMs, kPacingInitialOffsetMs);
            const std::int64_t lead = m_offset;
            lock.unlock();
            m_audioOutput->setLead(lead);
            lock.lock();
        }
    }
    const std::int64_t due = dueOffset(time);
    if (due < now)
        return paceLateFrame(lock, now - due, first);
    if (first)
        tellAudioVideoIsReady(lock, 0);
    // The audio output may have moved the clock meanwhile.
    const std::int64_t early = dueOffset(time) - m_clock.elapsed();
    if (early > kToleratedEarlinessMs && !sleepFor(lock, early))
        return { false, false };
    return { true, true };
}

CVxStreamingOutput::SPacing CVxStreamingOutput::paceLateFrame(
    std::unique_lock<std::mutex>& lock, std::int64_t lateness, bool first)
{
    if (lateness <= kToleratedLatenessMs) {
        if (first)
            tellAudioVideoIsReady(lock, 0);
        return { true, true };
    }
    if (first) {
        // Nothing has been shown yet: the clock moves, and the sound with it.
        m_offset += lateness + kFirstFrameMarginMs;
        tellAudioVideoIsReady(lock, m_offset);
        if (!sleepFor(lock, kFirstFrameMarginMs))
            return { false, false };
        return { true, true };
    }
    const std::int64_t time = m_held->time;
    if (m_owner->reportsLateFrames()) {
        // The video source catches up instead.
        if (lateness > kReportedLatenessMs) {
            lock.unlock();
            m_owner->onVideoDelay(lateness, time);
            lock.lock();
        }
        return { true, true };
    }
    const std::int64_t threshold
        = (m_mode & VxOutputLowLatenessThreshold) ? kLowLatenessThresholdMs : kLatenessThresholdMs;
    if (lateness <= threshold)
        return { true, true };
    CVxMessageLogger().info("Video frame delayed %lld ms!", static_cast<long long>(lateness));
    m_offset += lateness + kRebaseMarginMs;
    const std::int64_t offset = m_offset;
    lock.unlock();
    m_owner->onVideoDelay(lateness, time);
    m_audioOutput->raiseLead(offset);
    lock.lock();
    return { false, false };
}

void CVxStreamingOutput::tellAudioVideoIsReady(std::unique_lock<std::mutex>& lock, std::int64_t minimumLead)
{
    lock.unlock();
    m_audioOutput->enableSync(minimumLead);
    lock.lock();
}

bool CVxStreamingOutput::sleepFor(std::unique_lock<std::mutex>& lock, std::int64_t milliseconds)
{
    // A stop may have come while the lock was let go on the way here.
    if (m_stopRequested || m_quit)
        return false;
    m_inTimedWait = true;
    const std::cv_status status = m_cond.wait_for(lock, std::chrono::milliseconds(milliseconds));
    m_inTimedWait = false;
    return status == std::cv_status::timeout;
}
