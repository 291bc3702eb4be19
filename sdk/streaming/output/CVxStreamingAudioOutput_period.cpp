#include "CVxStreamingAudioOutput.h"

#include "CVxMessageLogger.h"
#include "VxAudioPeakLevels.h"
#include "VxAudioSyncStep_p.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxRescaleTime.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

constexpr SVxRational kMilliseconds { 1, 1000 };
// What a detected delay adds to the lead beyond the delay itself.
constexpr std::int64_t kDelayMarginMs = 50;
constexpr auto kWriteRetry = std::chrono::milliseconds(5);
constexpr auto kSyncStep = std::chrono::milliseconds(1);

} // namespace

void CVxStreamingAudioOutput::SFrameBuffer::empty()
{
    frames = 0;
    time = 0;
    endingBlocks.clear();
}

std::int64_t CVxStreamingAudioOutput::clockNow() const
{
    return m_clock.elapsed() - m_clockOffset;
}

std::int64_t CVxStreamingAudioOutput::periodFrames()
{
    return m_bytesPerFrame > 0 ? m_output->GetPeriodSize() / m_bytesPerFrame : 0;
}

std::int64_t CVxStreamingAudioOutput::framesToMicroseconds(std::int64_t frames) const
{
    return VxRescaleTime(frames, { 1, m_output->GetFormat().sampleRate }, kVxMicroseconds);
}

// State lock held on entry and on return; released around the device and the owner.
void CVxStreamingAudioOutput::writePeriod(std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    const std::int64_t frames = periodFrames();
    const std::size_t bytes = std::size_t(frames) * std::size_t(m_bytesPerFrame);
    if (m_period.bytes.size() < bytes) {
        m_period.bytes.resize(bytes);
        m_period.empty();
    }
    if (m_silence.size() < bytes) {
        const std::uint8_t silence = m_deviceResolution.sampleFormat == VxSampleFormatU8 ? 0x80 : 0;
        m_silence.assign(bytes, silence);
    }
    lock.lock();
    if (frames <= 0)
        return;
    if (!fillPeriod(frames, lock)) {
        if (!m_ending || m_period.frames == 0)
            return;
        // The playback's last frames: silence fills their period up.
        std::memcpy(m_period.bytes.data() + std::size_t(m_period.frames) * std::size_t(m_bytesPerFrame),
            m_silence.data(), std::size_t(frames - m_period.frames) * std::size_t(m_bytesPerFrame));
        m_period.frames = frames;
    }

    const bool first = !m_startNotified;
    if (first) {
        m_startNotified = true;
        lock.unlock();
        m_owner->onAudioStarted();
        lock.lock();
    }
    const std::int64_t clock = clockNow();
    const std::int64_t base = m_timeMap ? m_timeMap->mapTime(m_startTime) : m_startTime;
    const std::int64_t pts = VxRescaleTime(m_period.time - base, kVxMicroseconds, kMilliseconds) + m_lead;
    if (pts < clock && m_syncEnabled && !first) {
        const std::int64_t lag = clock - pts;
        CVxMessageLogger().error() << "Audio delay! pts=" << pts << " clock=" << clock;
        m_lead += lag + kDelayMarginMs;
        const std::int64_t lead = m_lead;
        m_syncPending = true;
        lock.unlock();
        m_owner->reportAudioDelay(lag);
        m_owner->raiseClockOffset(lead);
        lock.lock();
        return;
    }
    if (m_syncPending && !waitForPresentation(lock, pts, m_lead, frames))
        return;

    std::size_t written = 0;
    while (written < bytes) {
        lock.unlock();
        const std::int64_t taken = m_output->Write(m_period.bytes.data() + written, std::int64_t(bytes - written));
        lock.lock();
        if (taken < 0) {
            CVxMessageLogger().error("Failed to write data to audio output!");
            m_period.empty();
            m_syncPending = true;
            return;
        }
        written += std::size_t(taken);
        if (written == bytes)
            break;
        // The device is full: look again when a buffer may have played.
        m_work.wait_for(lock, kWriteRetry);
        if (m_stopRequested || m_quit) {
            m_period.empty();
            return;
        }
    }
    reportPlayedPeriod(lock);
}

// The whole period has gone to the device. State lock held on entry and on return.
void CVxStreamingAudioOutput::reportPlayedPeriod(std::unique_lock<std::mutex>& lock)
{
    const std::int64_t time = m_period.time;
    SVxAudioPlanes planes;
    planes.planes[0] = m_period.bytes.data();
    planes.lineSize = int(m_period.bytes.size());
    SVxAudioLevels levels;
    VxAudioPeakLevels(
        &planes, int(m_period.frames), m_deviceResolution.channelCount, m_deviceResolution.sampleFormat, &levels);
    std::vector<CVxComPtr<IVxAudioSamples>> played;
    played.swap(m_period.endingBlocks);
    m_period.empty();
    lock.unlock();
    m_owner->reportAudioPosition(time);
    m_owner->reportAudioLevels(levels.values[0], levels.values[1], time);
    for (const CVxComPtr<IVxAudioSamples>& samples : played)
        m_owner->reportAudioSamplesPlayed(samples.get());
    // The blocks go while the lock is free, as the hooks are called.
    played.clear();
    lock.lock();
}

// Everything up to the announced end has gone to the device: the owner hears of the end once the
// device has played it, unless a stop comes first. State lock held on entry and on return.
void CVxStreamingAudioOutput::finishPlayback(std::unique_lock<std::mutex>& lock)
{
    m_ending = false;
    std::int64_t queued = 0;
    if (m_output && m_bytesPerFrame > 0) {
        queued = VxAudioMillisecondsForFrames(
            m_output->GetQueuedBytes() / m_bytesPerFrame, m_output->GetFormat().sampleRate);
    }
    if (m_work.wait_for(lock, std::chrono::milliseconds(queued), [this] { return m_stopRequested || m_quit; }))
        return;
    lock.unlock();
    m_owner->onAudioEnded();
    lock.lock();
}

// Takes frames from the spill and the queue until the period holds `frames`; false when the queue
// ran out first. The frames gathered stay for the next pass.
bool CVxStreamingAudioOutput::fillPeriod(std::int64_t frames, std::unique_lock<std::mutex>& lock)
{
    const std::size_t frameBytes = std::size_t(m_bytesPerFrame);
    if (m_period.frames == 0 && m_spill.frames > 0) {
        const std::int64_t moved = std::min(frames, m_spill.frames);
        std::memcpy(m_period.bytes.data(), m_spill.bytes.data(), std::size_t(moved) * frameBytes);
        m_period.frames = moved;
        m_period.time = m_spill.time;
        m_spill.frames -= moved;
        std::memmove(m_spill.bytes.data(), m_spill.bytes.data() + std::size_t(moved) * frameBytes,
            std::size_t(m_spill.frames) * frameBytes);
        m_spill.time = m_spill.frames > 0 ? m_spill.time + framesToMicroseconds(moved) : 0;
        if (m_spill.frames == 0)
            m_period.endingBlocks.swap(m_spill.endingBlocks);
    }
    while (m_period.frames < frames) {
        if (m_queue.empty())
            return false;
        SQueuedBlock block = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        const std::int64_t held = block.samples->GetActualSampleCount();
        const std::int64_t taken = std::min(frames - m_period.frames, held);
        SVxAudioPlanes planes;
        block.samples->GetDataPlanes(&planes);
        std::memcpy(m_period.bytes.data() + std::size_t(m_period.frames) * frameBytes, planes.planes[0],
            std::size_t(taken) * frameBytes);
        if (m_period.frames == 0)
            m_period.time = block.time;
        m_period.frames += taken;
        if (taken < held) {
            // The period is full now; the rest opens the next one.
            const std::size_t rest = std::size_t(held - taken) * frameBytes;
            if (m_spill.bytes.size() < rest)
                m_spill.bytes.resize(rest);
            std::memcpy(m_spill.bytes.data(), planes.planes[0] + std::size_t(taken) * frameBytes, rest);
            m_spill.frames = held - taken;
            m_spill.time = block.time + framesToMicroseconds(taken);
        }
        returnCredits(block.credits);
        SFrameBuffer& ending = taken < held ? m_spill : m_period;
        ending.endingBlocks.push_back(std::move(block.samples));
        lock.lock();
    }
    return true;
}

// Holds the period back, keeping the device playing silence, until its time on the clock comes;
// false when the pass must end first (the lead changed, a stop, a failed write). State lock held.
bool CVxStreamingAudioOutput::waitForPresentation(
    std::unique_lock<std::mutex>& lock, std::int64_t pts, std::int64_t lead, std::int64_t frames)
{
    const SVxAudioOutputFormat format = m_output->GetFormat();
    const std::int64_t frameBytes = std::int64_t(format.channelCount) * format.bitsPerSample / 8;
    SVxAudioSyncState state;
    state.pts = pts;
    state.period = VxAudioMillisecondsForFrames(frames, format.sampleRate);
    while (!m_stopRequested && !m_quit) {
        // A new lead can come while the lock is let go, when no wait is there to be woken.
        if (m_lead != lead) {
            m_leadRaised = false;
            return false;
        }
        const std::int64_t queuedBytes = m_output->GetQueuedBytes();
        state.clock = clockNow();
        state.queued = frameBytes > 0 ? VxAudioMillisecondsForFrames(queuedBytes / frameBytes, format.sampleRate) : 0;
        state.syncEnabled = m_syncEnabled;
        state.leadRaised = m_leadRaised;
        const SVxAudioSyncStep step = VxAudioSyncStep(state);
        switch (step.action) {
        case EVxAudioSyncAction::Recompute:
            m_leadRaised = false;
            return false;
        case EVxAudioSyncAction::PlayNow:
            m_syncPending = false;
            return true;
        case EVxAudioSyncAction::AlignAndPlay: {
            const std::int64_t written
                = writeSilence(VxAudioFramesForMilliseconds(step.silence, format.sampleRate), lock);
            if (written > 0) {
                m_syncPending = false;
                return true;
            }
            if (written < 0)
                return false;
            break;
        }
        case EVxAudioSyncAction::FillSilence: {
            const std::int64_t written
                = writeSilence(VxAudioFramesForMilliseconds(step.silence, format.sampleRate), lock);
            if (written < 0)
                return false;
            if (written > 0)
                continue;
            break;
        }
        case EVxAudioSyncAction::Wait:
            break;
        }
        m_inSyncWait = true;
        const bool woken = m_work.wait_for(lock, kSyncStep) == std::cv_status::no_timeout;
        m_inSyncWait = false;
        if (woken)
            return false;
    }
    return false;
}

// Bytes the device took, or -1; the state lock is released around the write.
std::int64_t CVxStreamingAudioOutput::writeSilence(std::int64_t frames, std::unique_lock<std::mutex>& lock)
{
    const std::int64_t capacity = std::int64_t(m_silence.size()) / m_bytesPerFrame;
    const std::int64_t bytes = std::clamp<std::int64_t>(frames, 0, capacity) * m_bytesPerFrame;
    lock.unlock();
    const std::int64_t written = m_output->Write(m_silence.data(), bytes);
    lock.lock();
    return written;
}
