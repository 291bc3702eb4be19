#include "CVxStreamingOutput.h"

#include "CVxMessageLogger.h"
#include "VxRescaleTime.h"

#include <climits>

namespace {

constexpr std::int64_t kInitialOffsetMs = 300;
constexpr unsigned kOutputStopWaitMs = 5000;

} // namespace

CVxStreamingOutput::CVxStreamingOutput(std::unique_ptr<IVxStreamingOutputOwner> owner)
    : CVxStreamingOutput(std::move(owner), VxCreateAudioOutputDeviceInfo(), nullptr)
{
}

CVxStreamingOutput::CVxStreamingOutput(std::unique_ptr<IVxStreamingOutputOwner> owner,
    CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> audioDevice, CVxComPtr<IVxAudioOutputFactory> audioFactory)
    : m_owner(std::move(owner))
    , m_audioOutput(std::make_unique<CVxStreamingAudioOutput>(
          static_cast<IVxStreamingAudioOutputOwner*>(this), std::move(audioDevice), std::move(audioFactory)))
{
    m_audioOutput->start(CVxThread::TimeCriticalPriority);
}

CVxStreamingOutput::~CVxStreamingOutput()
{
    shutDown();
    wait(WaitForever);
}

void CVxStreamingOutput::startPlayback(CVxEngineTimeline* timeline, std::int64_t start, CVxPlaybackTimeMap* timeMap,
    std::int32_t outputMode, bool withAudio, bool withVideo)
{
    CVxElapsedTimer clock;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopped)
            return;
        m_offset = kInitialOffsetMs;
        if (timeline)
            timeline->addRef();
        m_timeline.reset(timeline);
        if (timeline)
            timeline->setCurrentPosition(start);
        m_startTime = start;
        if (timeMap)
            timeMap->addRef();
        m_timeMap.reset(timeMap);
        m_stopped = false;
        m_clockStarted = false;
        // Without sound to wait for, frames follow the clock alone.
        m_audioStarted = !withAudio || !m_audioOutput->hasDevice();
        m_clock.start();
        m_mode = outputMode;
        m_withVideo = withVideo;
        clock = m_clock;
    }
    if (withAudio) {
        const std::int32_t sampleRate = timeline ? timeline->deviceAudioFormat().sampleRate : 44100;
        m_audioOutput->startPlayback(start, sampleRate, clock, timeMap);
        // No frame will say that video is ready.
        if (!withVideo)
            m_audioOutput->enableSync(0);
    }
}

void CVxStreamingOutput::stopPlayback()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return;
        m_stopRequested = true;
        m_cond.notify_all();
    }
    m_audioOutput->stopPlayback();
    if (m_stopDone.wait(kOutputStopWaitMs))
        return;
    CVxMessageLogger().error() << "Unable to stop streaming output within " << 5 << " seconds. System may freeze!";
    m_stopDone.wait(CVxWaitableEvent::WaitForever);
}

void CVxStreamingOutput::queueVideoFrame(
    IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (frame && !m_stopped && !m_endOfStream) {
            frame->AddRef();
            m_queue.push_back({ CVxComPtr<IVxVideoFrame>(frame), streamTime,
                info ? std::optional<SVxPresentedFrameInfo>(*info) : std::nullopt });
            // A loop that sleeps until its frame is due has nothing to do with a new one yet.
            if (m_queue.size() == 1 && !m_inTimedWait)
                m_cond.notify_all();
            return;
        }
    }
    m_owner->releaseVideoCredit();
}

void CVxStreamingOutput::queueAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime)
{
    m_audioOutput->pushAudioSamples(samples, streamTime);
}

void CVxStreamingOutput::endVideo()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return;
    m_endOfStream = true;
    if (m_queue.empty() && !m_inTimedWait)
        m_cond.notify_all();
}

void CVxStreamingOutput::endAudio()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped || m_withVideo)
            return;
    }
    m_audioOutput->endPlayback();
}

void CVxStreamingOutput::shutDown()
{
    m_audioOutput->shutDown();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
    m_cond.notify_all();
    // A stop still waiting would wait for a loop that is gone.
    m_stopDone.set();
}

std::int64_t CVxStreamingOutput::dueOffset(std::int64_t streamTime) const
{
    const std::int64_t relative
        = m_timeMap ? m_timeMap->mapTime(streamTime) - m_timeMap->mapTime(m_startTime) : streamTime - m_startTime;
    return m_offset + VxRescaleTime(relative, { 1, 1000000 }, { 1, 1000 });
}

bool CVxStreamingOutput::isFrameAhead(std::int64_t streamTime)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped || dueOffset(streamTime) > m_clock.elapsed();
}

std::int64_t CVxStreamingOutput::currentStreamTime()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const std::int64_t clock = m_clock.elapsed();
    if (m_stopped || clock < m_offset)
        return INT64_MIN;
    return m_startTime + VxRescaleTime(clock - m_offset, { 1, 1000 }, { 1, 1000000 });
}

void CVxStreamingOutput::onAudioStarted()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_audioStarted = true;
    m_cond.notify_all();
}

void CVxStreamingOutput::raiseClockOffset(std::int64_t milliseconds)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped || milliseconds <= m_offset)
        return;
    m_offset = milliseconds;
    m_cond.notify_all();
}

void CVxStreamingOutput::reportAudioDelay(std::int64_t milliseconds)
{
    m_owner->onAudioDelay(milliseconds);
}

void CVxStreamingOutput::reportAudioPosition(std::int64_t streamTime)
{
    const bool withoutVideo = !m_withVideo.load();
    if (withoutVideo) {
        CVxRefPtr<CVxEngineTimeline> timeline;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            timeline = m_timeline;
        }
        if (timeline)
            timeline->setCurrentPosition(streamTime);
    }
    m_owner->onAudioPosition(streamTime, withoutVideo);
}

void CVxStreamingOutput::reportAudioLevels(float left, float right, std::int64_t streamTime)
{
    m_owner->onAudioLevels(left, right, streamTime);
}

void CVxStreamingOutput::reportAudioSamplesPlayed(IVxAudioSamples* samples)
{
    m_owner->onAudioSamplesPlayed(samples);
}

void CVxStreamingOutput::requestAudioSamples()
{
    m_owner->releaseAudioCredit();
}

void CVxStreamingOutput::onAudioEnded()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped || m_withVideo)
            return;
    }
    m_owner->onOutputEndOfStream();
}
