#include "CVxStreamingEngine.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngineStateManager.h"
#include "IVxStreamingEngineCallback.h"
#include "VxEngineMainThreadEvents.h"

void CVxStreamingEngine::stopUnlessPending()
{
    if (!isStopPending())
        m_stateManager->stop(0);
}

void CVxStreamingEngine::handleEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxEventEngineStatus:
        handleStatus(*static_cast<CVxStreamingStatusEvent*>(event));
        return;
    case VxEventEnginePreloadCompleted:
        handlePreloadCompletion(*static_cast<CVxPlaybackPreloadingCompletionEvent*>(event));
        return;
    case VxEventEngineCaptureDeviceCaps:
        handleCaptureDeviceCaps(*static_cast<CVxStreamingCaptureDeviceCapsEvent*>(event));
        return;
    case VxEventEngineCapturePreviewResolution:
        handleCapturePreviewResolution(*static_cast<CVxStreamingCapturePreviewResEvent*>(event));
        return;
    case VxEventEngineRecordingDuration: {
        const auto& duration = *static_cast<CVxStreamingCaptureRecordingDurationEvent*>(event);
        if (m_callback)
            m_callback->onCaptureRecordingDuration(duration.deviceIndex, duration.value, duration.value2);
        return;
    }
    case VxEventEngineAsyncStopFinished:
        m_stateManager->onAsyncStopFinished();
        return;
    case VxEventEngineAudioOutputLevels: {
        const auto& levels = *static_cast<CVxStreamingAudioOutputEvent*>(event);
        if (m_callback) {
            m_callback->onAudioOutputLevels(
                currentTimelineId(), levels.levels.level1, levels.levels.level2, levels.streamTime);
        }
        return;
    }
    case VxEventEngineCompileCompleted: {
        const auto& compile = *static_cast<CVxStreamingCompileEvent*>(event);
        // The timeline id goes with the stop, so it is read first.
        const std::int32_t timelineId = currentTimelineId();
        stopUnlessPending();
        if (m_callback) {
            m_callback->onCompileCompleted(
                timelineId, compile.hardwareEncoder, compile.completionCode, compile.outputPath, compile.value);
        }
        return;
    }
    case VxEventEngineAudioSamplesPlayed: {
        const auto& played = *static_cast<CVxStreamingAudioSamplesPlayedEvent*>(event);
        if (m_callback)
            m_callback->onAudioSamplesPlayed(played.timelineId, played.samples.get());
        return;
    }
    case VxEventEngineSeekPreloadingAbandoned:
        if (m_callback)
            m_callback->onPlaybackPreloadingCompleted(0);
        return;
    default:
        CVxMessageLogger().error("Invalid engine event type!");
        return;
    }
}

void CVxStreamingEngine::handleStatus(const CVxStreamingStatusEvent& event)
{
    const std::int32_t timelineId = currentTimelineId();
    const auto index = static_cast<std::int32_t>(event.value);
    switch (event.status) {
    case VxStatusCapturePreviewStarted:
        if (!isStopRunning() && m_callback)
            m_callback->onCaptureDevicePreviewStarted(index);
        return;
    case VxStatusCaptureStopped:
        handleCaptureStopped(index);
        return;
    case VxStatusCaptureDeviceError:
        if (m_callback)
            m_callback->onCaptureDeviceError(index, static_cast<std::int32_t>(event.value2));
        stopUnlessPending();
        return;
    case VxStatusCaptureNotification:
        if (m_callback)
            m_callback->onCaptureDeviceNotification(event.value != 0, static_cast<std::int32_t>(event.value2));
        return;
    case VxStatusRecordingStarted:
        if (m_callback)
            m_callback->onCaptureRecordingStarted(index);
        return;
    case VxStatusRecordingFinished: {
        processEvents(VxEventEngineRecordingDuration);
        const std::int32_t previous = getState();
        m_stateWord.store(VxStateCapture, std::memory_order_release);
        if (previous != VxStateCapture && m_callback)
            m_callback->onStreamingEngineStateChanged(VxStateCapture);
        if (m_callback)
            m_callback->onCaptureRecordingFinished(index);
        return;
    }
    case VxStatusRecordingError:
        handleRecordingError(event.value);
        return;
    case VxStatusSourceCannotStart:
    case VxStatusAudioSourceFailure:
        abortCompileOnSourceFailure();
        return;
    case VxStatusPlaybackEnd:
        stopUnlessPending();
        if (m_callback)
            m_callback->onPlaybackEOF(timelineId);
        return;
    case VxStatusPosition:
        if (!isStopRunning() && m_callback)
            m_callback->onPlaybackTimelinePosition(timelineId, event.value2);
        return;
    case VxStatusCompileProgress:
        if (isStopRunning() || !m_callback)
            return;
        if (event.value2 == 1)
            m_callback->onCompileFloatProgress(timelineId, static_cast<float>(event.value) / 100.0f);
        else
            m_callback->onCompileProgress(timelineId, static_cast<std::int32_t>(event.value));
        return;
    case VxStatusWriterError:
        stopUnlessPending();
        return;
    case VxStatusFirstFramePresented: {
        const std::int32_t state = getState();
        if (!m_callback)
            return;
        if (state == VxStatePlayback)
            m_callback->onFirstVideoFramePresented(timelineId);
        else if (state == VxStateCapture || state == VxStateRecording)
            m_callback->onFirstVideoFramePresented(0);
        return;
    }
    case VxStatusMediaFileOpenFailure:
        if (m_callback)
            m_callback->onMediaFileOpenFailed(timelineId, static_cast<std::int32_t>(event.value), event.text);
        return;
    case VxStatusStreamingError:
        // A clip the video source cannot read leaves its part of the export without a picture.
        if (event.value == VxStreamingSeekError || event.value == VxStreamingReadError)
            abortCompileOnSourceFailure();
        if (m_callback)
            m_callback->onStreamingError(static_cast<std::int32_t>(event.value), event.text);
        return;
    case VxStatusVideoDelay:
    case VxStatusAudioDelay:
        if (m_callback)
            m_callback->onPlaybackDelayed(timelineId, event.value2, event.status == VxStatusVideoDelay);
        return;
    case VxStatusSeekFramePresented:
        if (m_callback)
            m_callback->onSeekingFramePresented(static_cast<std::int32_t>(event.value), event.value2);
        return;
    default:
        return;
    }
}

void CVxStreamingEngine::abortCompileOnSourceFailure()
{
    if (getState() != VxStateCompiling || !m_callback)
        return;
    if (IVxEngineFileWriter* writer = fileWriter())
        writer->abortOnSourceFailure();
}

void CVxStreamingEngine::handleRecordingError(std::int64_t deviceIndex)
{
    if (!isStopPending() && getState() == VxStateRecording && m_videoSource) {
        CVxWaitableEvent reply(false, false);
        CVxObject::postEvent(m_videoSource.get(), new CVxVideoSourceStopRecordingSyncEvent(&reply));
        reply.wait(CVxWaitableEvent::WaitForever);
        // A recording that failed to start, or whose end failed, reports no finish: the preview
        // goes on without it.
        if (getState() == VxStateRecording)
            setState(VxStateCapture, 0, true);
    }
    if (m_callback)
        m_callback->onCaptureRecordingError(static_cast<std::int32_t>(deviceIndex));
}

void CVxStreamingEngine::handlePreloadCompletion(const CVxPlaybackPreloadingCompletionEvent& event)
{
    const CVxMessageLogger log;
    if (getState() != VxStatePlayback) {
        log.error("Invalid streaming engine state for preload completion notification!");
        return;
    }
    const SVxPlaybackStartInfo& info = event.info;
    if (!isStopPending()) {
        if (info.timelineId != currentTimelineId() || info.liveWindowId != currentOutputId()) {
            log.error("Playback information mismatch for preload completion notification!");
            return;
        }
        const CVxRefPtr<CVxEngineTimeline> timeline = timelineById(info.timelineId);
        if (!timeline) {
            log.error() << "Invalid timeline id(" << info.timelineId << ") for preload completion notification!";
            return;
        }
        startPlaybackComponents(info, *timeline);
    }
    if (m_callback)
        m_callback->onPlaybackPreloadingCompleted(currentTimelineId());
}
