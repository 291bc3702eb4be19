#include "CVxStreamingEngine.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngineStateManager.h"
#include "IVxStreamingEngineCallback.h"
#include "VxApplyCompileContinuation.h"
#include "VxStreamingComponentEvents.h"
#include "VxStreamingRequestFlags.h"
#include "VxVideoPipelineDepth.h"

bool CVxStreamingEngine::playbackTimeline(std::int32_t timelineId, std::int64_t start, std::int64_t end,
    std::int32_t liveWindowId, const SVxVideoResolution& resolution, std::int32_t preload, CVxPlaybackTimeMap* timeMap,
    std::int32_t flags)
{
    return m_stateManager->playbackTimeline(timelineId, start, end, liveWindowId, resolution, preload, timeMap, flags);
}

bool CVxStreamingEngine::seekTimeline(std::int32_t timelineId, std::int64_t time, std::int32_t liveWindowId,
    const SVxVideoResolution& resolution, std::int32_t flags)
{
    return m_stateManager->seekTimeline(timelineId, time, liveWindowId, resolution, flags);
}

bool CVxStreamingEngine::compileTimeline(std::int32_t timelineId, std::int64_t start, std::int64_t end,
    const CVxString& outputPath, const SVxVideoResolution& resolution, const SVxRational& frameRate,
    CVxSettingsMap* settings, std::int32_t flags)
{
    CVxSettingsMap noSettings;
    CVxSettingsMap* compileSettings = settings ? settings : &noSettings;
    // An interrupted compile of the same output may go on from where it stopped.
    const CVxRefPtr<CVxEngineTimeline> timeline = timelineById(timelineId);
    if (!VxApplyCompileContinuation(
            timeline.get(), &start, end, outputPath, resolution, frameRate, compileSettings, &flags))
        return false;
    return m_stateManager->compileTimeline(
        timelineId, start, end, outputPath, resolution, frameRate, *compileSettings, flags);
}

void CVxStreamingEngine::setupCaptureVideoPipeline(bool single)
{
    if (getState() != VxStateStopped) {
        CVxMessageLogger().error("Setup capture video pipeline while not in stopped state!");
        return;
    }
    const std::int32_t depth = single ? 1 : 2;
    m_videoCredit.store(depth, std::memory_order_release);
    m_pipelineDepth.store(depth, std::memory_order_release);
}

void CVxStreamingEngine::setupVideoPipeline(std::int32_t width, std::int32_t height, bool compile, bool shallow)
{
    if (getState() != VxStateStopped) {
        CVxMessageLogger().error("Setup video pipeline while not in stopped state!");
        return;
    }
    const std::int32_t depth = VxVideoPipelineDepth(width, height, compile, shallow, m_flags);
    m_videoCredit.store(depth, std::memory_order_release);
    m_pipelineDepth.store(depth, std::memory_order_release);
}

bool CVxStreamingEngine::tryAcquireVideoCredit()
{
    if (m_videoCredit.fetch_sub(1, std::memory_order_acq_rel) > 0)
        return true;
    m_videoCredit.fetch_add(1, std::memory_order_acq_rel);
    return false;
}

bool CVxStreamingEngine::tryAcquireAudioCredit()
{
    if (m_audioCredit.fetch_sub(1, std::memory_order_acq_rel) > 0)
        return true;
    m_audioCredit.fetch_add(1, std::memory_order_acq_rel);
    return false;
}

void CVxStreamingEngine::releaseVideoCredit()
{
    m_videoCredit.fetch_add(1, std::memory_order_acq_rel);
    {
        const std::lock_guard<std::mutex> lock(m_intervalLock);
        if (m_frameInterval.load(std::memory_order_acquire) > 0) {
            m_frameInterval.store(m_intervalTimer.restart(), std::memory_order_release);
        } else {
            // The first return of a request has nothing to measure against yet.
            m_intervalTimer.start();
            m_frameInterval.store(40, std::memory_order_release);
        }
    }
    if (m_videoSource)
        CVxObject::postEvent(m_videoSource.get(), new CVxEvent(VxEventVideoSourceCreditReturned));
}

void CVxStreamingEngine::releaseAudioCredit()
{
    m_audioCredit.fetch_add(1, std::memory_order_acq_rel);
    if (m_audioSource)
        CVxObject::postEvent(m_audioSource.get(), new CVxEvent(VxEventAudioSourceCreditReturned));
}

bool CVxStreamingEngine::isStopRunning() const
{
    return m_stateManager && m_stateManager->isStopping();
}

bool CVxStreamingEngine::isStopPending() const
{
    return m_stateManager && (m_stateManager->isStopping() || m_stateManager->isAsyncStopping());
}

void CVxStreamingEngine::setCurrentRequest(std::int32_t timelineId, std::int32_t outputId)
{
    m_timelineId.store(timelineId, std::memory_order_release);
    m_outputId.store(outputId, std::memory_order_release);
}

void CVxStreamingEngine::resetRequestFields()
{
    m_captureDeviceIndex = 0;
    m_captureFlags = 0;
    releaseLatestCapturedFrame();
    setCurrentRequest(0, 0);
    m_videoCredit.store(kInitialVideoCredit, std::memory_order_release);
    m_pipelineDepth.store(kInitialVideoCredit, std::memory_order_release);
}

void CVxStreamingEngine::notifyPlaybackStopped()
{
    if (m_callback)
        m_callback->onPlaybackStopped(currentTimelineId());
}

void CVxStreamingEngine::startPlaybackComponents(const SVxPlaybackStartInfo& info, CVxEngineTimeline& timeline)
{
    const bool withAudio = !(info.flags & VxPlaybackNoAudio) && hasAudioOutputDevice() && m_audioSource;
    m_unpacedPlayback.store(info.flags & VxPlaybackNoOutputStage, std::memory_order_release);
    if (!(info.flags & VxPlaybackNoOutputStage) && m_output) {
        const std::int32_t mode
            = ((info.flags & VxPlaybackOutputMode1) ? 2 : 0) + ((info.flags & VxPlaybackOutputMode0) ? 1 : 0);
        m_output->startPlayback(
            &timeline, info.start, info.timeMap.get(), mode, withAudio, !(info.flags & VxPlaybackNoVideo));
    }
    if (!(info.flags & VxPlaybackNoVideo)) {
        if (m_videoProcessor)
            CVxObject::postEvent(m_videoProcessor.get(), new CVxEvent(VxEventProcessorStartStreaming));
        if (m_videoSource) {
            CVxObject::postEvent(m_videoSource.get(),
                new CVxVideoSourceStartPlaybackEvent(info.timelineId, info.start, info.end, info.resolution,
                    timeline.frameRate(), info.timeMap, info.flags));
        }
    }
    if (withAudio) {
        CVxObject::postEvent(m_audioSource.get(),
            new CVxAudioSourceStartPlaybackEvent(info.timelineId, info.start, info.end, info.flags));
    }
}
