#include "CVxStreamingEngine.h"

#include "IVxAudioSamples.h"
#include "IVxStreamingEngineCallback.h"
#include "IVxVideoFrame.h"
#include "VxEngineMainThreadEvents.h"
#include "VxStreamingRequestFlags.h"

void CVxStreamingEngine::postStatus(std::int32_t status, std::int64_t value, std::int64_t value2, const CVxString& text)
{
    postEvent(new CVxStreamingStatusEvent(status, value, value2, text));
}

void CVxStreamingEngine::checkFirstFrame()
{
    if (!m_firstFramePresented.exchange(true, std::memory_order_acq_rel))
        postStatus(VxStatusFirstFramePresented, 0, 0);
}

void CVxStreamingEngine::deliverVideoFrame(
    IVxVideoFrame* frame, std::int64_t streamTime, std::int32_t outputId, const SVxPresentedFrameInfo* info)
{
    if (m_callback)
        m_callback->deliverVideoFrame(frame, streamTime, outputId, info);
}

void CVxStreamingEngine::onVideoFrameOutput(IVxVideoFrame* frame, std::int64_t streamTime, CVxEngineTimeline* timeline,
    std::int32_t outputId, const SVxPresentedFrameInfo* info, std::int32_t flags,
    IVxVideoEffectResourceManager* resourceOwner)
{
    if (!frame)
        return;
    switch (getState()) {
    case VxStateCapture:
    case VxStateRecording:
        routeCaptureFrame(frame, streamTime, resourceOwner);
        return;
    case VxStatePlayback:
        if (!(flags & VxPlaybackNoOutputStage)) {
            if (m_output)
                m_output->queueVideoFrame(frame, streamTime, info);
            return;
        }
        // Presented as it comes: the application hears of it as of a paced frame.
        checkFirstFrame();
        if (timeline)
            timeline->setCurrentPosition(streamTime);
        if (outputId != 0)
            deliverVideoFrame(frame, streamTime, outputId, info);
        postStatus(VxStatusPosition, 0, streamTime);
        releaseVideoCredit();
        return;
    case VxStateSeeking:
        if (outputId != 0)
            deliverVideoFrame(frame, streamTime, outputId, info);
        postStatus(VxStatusSeekFramePresented, timeline ? timeline->id() : 0, streamTime);
        releaseVideoCredit();
        return;
    case VxStateCompiling:
        if (IVxEngineFileWriter* writer = fileWriter())
            writer->pushVideoFrame(frame, streamTime);
        return;
    default:
        releaseVideoCredit();
        return;
    }
}

void CVxStreamingEngine::submitSourceFrame(
    IVxVideoFrame* frame, std::int64_t streamingNumber, std::int64_t streamTime, CVxSourceVideoFrameDesc* desc)
{
    if (!m_videoProcessor)
        return;
    // The event holds a reference on the frame and on the description.
    if (frame)
        frame->AddRef();
    if (desc)
        desc->addRef();
    CVxObject::postEvent(m_videoProcessor.get(),
        new CVxVideoProcessorNotifyFrameEvent(
            CVxComPtr<IVxVideoFrame>(frame), streamingNumber, streamTime, CVxRefPtr<CVxSourceVideoFrameDesc>(desc)));
}

void CVxStreamingEngine::submitRenderRequest(std::unique_ptr<SVxStreamingOperation> operation)
{
    if (!operation)
        return;
    if (getState() == VxStateStopped || !m_videoProcessor) {
        if (operation->main)
            releaseVideoCredit();
        return;
    }
    CVxObject::postEvent(m_videoProcessor.get(), new CVxVideoProcessorStreamingOperationEvent(std::move(operation)));
}

void CVxStreamingEngine::addChildRenderRequest(
    std::int64_t streamingNumber, std::int64_t receivingGraphId, std::int64_t attachedGraphId, std::int32_t nodeId)
{
    if (!m_videoProcessor)
        return;
    CVxObject::postEvent(m_videoProcessor.get(),
        new CVxVideoProcessorNotifyTimelineEvent(streamingNumber, receivingGraphId, attachedGraphId, nodeId));
}

void CVxStreamingEngine::onVideoFramePresented(
    IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info)
{
    if (!frame || getState() != VxStatePlayback)
        return;
    checkFirstFrame();
    deliverVideoFrame(frame, streamTime, currentOutputId(), info);
    if (!(m_flags & VxEngineAudioPositions))
        postStatus(VxStatusPosition, 0, streamTime);
}

void CVxStreamingEngine::onAudioSamplesOutput(
    IVxAudioSamples* samples, CVxEngineTimeline* timeline, std::int64_t streamTime, std::int32_t flags)
{
    if (!samples)
        return;
    switch (getState()) {
    case VxStatePlayback:
        if (!(flags & VxPlaybackNoOutputStage)) {
            if (m_output)
                m_output->queueAudioSamples(samples, streamTime);
            return;
        }
        // Audio-only playback without an output stage: its buffers drive the position.
        if (flags & VxPlaybackNoVideo) {
            if (timeline)
                timeline->setCurrentPosition(streamTime);
            postStatus(VxStatusPosition, 0, streamTime);
        }
        releaseAudioCredit();
        return;
    case VxStateCompiling:
        if (IVxEngineFileWriter* writer = fileWriter())
            writer->pushAudioSamples(samples, streamTime);
        return;
    default:
        releaseAudioCredit();
        return;
    }
}

void CVxStreamingEngine::onOutputEndOfStream()
{
    if (getState() == VxStatePlayback)
        postStatus(VxStatusPlaybackEnd, 0, 0);
}

void CVxStreamingEngine::onVideoEndOfStream()
{
    const std::int32_t state = getState();
    if (state == VxStatePlayback && m_unpacedPlayback.load(std::memory_order_acquire)) {
        postStatus(VxStatusPlaybackEnd, 0, 0);
        return;
    }
    if (state == VxStatePlayback && m_output) {
        m_output->endVideo();
        return;
    }
    if (state != VxStateCompiling)
        return;
    if (IVxEngineFileWriter* writer = fileWriter())
        writer->endVideo();
}

void CVxStreamingEngine::onSourceEndOfStream()
{
    const std::int32_t state = getState();
    if ((state == VxStatePlayback || state == VxStateCompiling) && m_videoProcessor)
        CVxObject::postEvent(m_videoProcessor.get(), new CVxEvent(VxEventProcessorEndOfSource));
}

void CVxStreamingEngine::onAudioEndOfStream(CVxEngineTimeline*, std::int32_t flags)
{
    const std::int32_t state = getState();
    if (state == VxStatePlayback && (flags & VxPlaybackNoVideo)) {
        // Without an output stage the end is now; with one, once the last sound has played.
        if (flags & VxPlaybackNoOutputStage)
            postStatus(VxStatusPlaybackEnd, 0, 0);
        else if (m_output)
            m_output->endAudio();
        return;
    }
    if (state != VxStateCompiling)
        return;
    if (IVxEngineFileWriter* writer = fileWriter())
        CVxObject::postEvent(writer, new CVxEvent(VxEventFileWriterEndOfAudio));
}

void CVxStreamingEngine::onVideoDelay(std::int64_t milliseconds, std::int64_t streamTime)
{
    if (getState() == VxStatePlayback && (m_flags & VxEngineReportLateFrames) && m_videoSource) {
        CVxObject::postEvent(
            m_videoSource.get(), new CVxVideoSourceVideoOutputDelayEvent(milliseconds * 1000, streamTime));
    }
    postStatus(VxStatusVideoDelay, 0, milliseconds);
}

void CVxStreamingEngine::onVideoFramesDropped(std::int64_t milliseconds)
{
    if (getState() == VxStatePlayback)
        postStatus(VxStatusVideoDelay, 0, milliseconds);
}

void CVxStreamingEngine::onAudioDelay(std::int64_t milliseconds)
{
    postStatus(VxStatusAudioDelay, 0, milliseconds);
}

void CVxStreamingEngine::onAudioPosition(std::int64_t streamTime)
{
    postStatus(VxStatusPosition, 0, streamTime);
}

void CVxStreamingEngine::onAudioLevels(const SVxAudioOutputLevels& levels, std::int64_t streamTime)
{
    postEvent(new CVxStreamingAudioOutputEvent(levels, streamTime));
}

void CVxStreamingEngine::onAudioSamplesPlayed(IVxAudioSamples* samples)
{
    if (!samples)
        return;
    // Carried to the GUI thread like every other notification.
    samples->AddRef();
    postEvent(new CVxStreamingAudioSamplesPlayedEvent(currentTimelineId(), CVxComPtr<IVxAudioSamples>(samples)));
}

void CVxStreamingEngine::postStreamingError(std::int32_t kind, const CVxString& path)
{
    postStatus(VxStatusStreamingError, kind, 0, path);
}

void CVxStreamingEngine::onSeekPreloadingAbandoned()
{
    postEvent(new CVxEvent(VxEventEngineSeekPreloadingAbandoned));
}

void CVxStreamingEngine::onRecordingDuration(std::int32_t value, std::int64_t value2, std::int64_t value3)
{
    if (getState() == VxStateRecording)
        postEvent(new CVxStreamingCaptureRecordingDurationEvent(value, value2, value3));
}
