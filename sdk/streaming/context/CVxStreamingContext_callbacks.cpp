/*
 * Passes events about playback, compiling, capture and the engine on to the callback held in
 * m_callback. Events about a timeline arrive with an engine id, which is turned into the model's
 * timeline object before the callback sees it. Most methods only choose between notify and
 * notifyAboutTimeline. A few also act on the context first, and that work is done whether or not a
 * callback is set; captured audio takes its own path because it is resampled on the way.
 */
#include "CVxStreamingContext.h"

#include "CVxCapturedAudioResampler_p.h"
#include "IVxStreamingContextCallback.h"

#include <utility>

// A notice about a timeline reaches the callback only while the timeline is registered; one about
// no timeline reaches it whenever a callback is set.

template <typename... Parameters, typename... Values>
void CVxStreamingContext::notify(void (IVxStreamingContextCallback::*notice)(Parameters...), Values&&... values) const
{
    // The pointer is loaded once, so the test and the call use the same value even if m_callback
    // changes in between. Parameters and Values are deduced separately, which lets an argument
    // such as nullptr convert to the parameter type of the notice.
    if (IVxStreamingContextCallback* callback = m_callback.load())
        (callback->*notice)(std::forward<Values>(values)...);
}

// Accepts only notices whose first parameter is the timeline. The caller gives the engine id and
// the remaining arguments, and the id is replaced by the object found for it.
template <typename... Parameters, typename... Values>
void CVxStreamingContext::notifyAboutTimeline(std::int32_t engineTimelineId,
    void (IVxStreamingContextCallback::*notice)(CVxProjTimeline*, Parameters...), Values&&... values) const
{
    IVxStreamingContextCallback* callback = m_callback.load();
    if (!callback)
        return;
    // An id that finds no timeline drops the notice silently, so a late event can't hand the
    // callback a null timeline.
    if (CVxProjTimeline* timeline = timelineOfEngineId(engineTimelineId))
        (callback->*notice)(timeline, std::forward<Values>(values)...);
}

void CVxStreamingContext::onPlaybackPreloadingCompleted(std::int32_t timelineId)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onPlaybackPreloadingCompleted);
}

void CVxStreamingContext::onFirstVideoFramePresented(std::int32_t timelineId)
{
    // A capture preview names no timeline, so this one always reaches the callback.
    notify(&IVxStreamingContextCallback::onFirstVideoFramePresented,
        timelineId != 0 ? timelineOfEngineId(timelineId) : nullptr);
}

void CVxStreamingContext::onCaptureDeviceCapsReady(std::int32_t deviceIndex)
{
    notify(&IVxStreamingContextCallback::onCaptureDeviceCapsReady, deviceIndex);
}

void CVxStreamingContext::onCaptureDevicePreviewResolutionReady(std::int32_t deviceIndex)
{
    // Runs before the notice, so the effects have been restarted by the time the callback hears of
    // the resolution, and it runs without a callback too.
    restartCaptureEffects();
    notify(&IVxStreamingContextCallback::onCaptureDevicePreviewResolutionReady, deviceIndex);
}

void CVxStreamingContext::onCaptureDevicePreviewStarted(std::int32_t deviceIndex)
{
    notify(&IVxStreamingContextCallback::onCaptureDevicePreviewStarted, deviceIndex);
}

void CVxStreamingContext::onCaptureDeviceError(std::int32_t deviceIndex, std::int32_t errorCode)
{
    notify(&IVxStreamingContextCallback::onCaptureDeviceError, deviceIndex, errorCode);
}

void CVxStreamingContext::onCaptureDeviceStopped(std::int32_t deviceIndex)
{
    // Cleared before the notice, so code called from the callback already sees the preview as not
    // ready.
    m_capturePreviewReady = false;
    notify(&IVxStreamingContextCallback::onCaptureDeviceStopped, deviceIndex);
}

void CVxStreamingContext::onCaptureDeviceNotification(bool value, std::int32_t deviceIndex)
{
    // The two arguments change places: the event brings the value first, while the callback takes
    // the device index first.
    notify(&IVxStreamingContextCallback::onCaptureDeviceNotification, deviceIndex, value);
}

void CVxStreamingContext::onCaptureRecordingStarted(std::int32_t deviceIndex)
{
    notify(&IVxStreamingContextCallback::onCaptureRecordingStarted, deviceIndex);
}

void CVxStreamingContext::onCaptureRecordingDuration(std::int32_t deviceIndex, std::int64_t value, std::int64_t value2)
{
    notify(&IVxStreamingContextCallback::onCaptureRecordingDuration, deviceIndex, value, value2);
}

void CVxStreamingContext::onCaptureRecordingFinished(std::int32_t deviceIndex)
{
    notify(&IVxStreamingContextCallback::onCaptureRecordingFinished, deviceIndex);
}

void CVxStreamingContext::onCaptureRecordingError(std::int32_t deviceIndex)
{
    notify(&IVxStreamingContextCallback::onCaptureRecordingError, deviceIndex);
}

// A position that arrives after its timeline was unregistered is dropped.
void CVxStreamingContext::onPlaybackTimelinePosition(std::int32_t timelineId, std::int64_t position)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onPlaybackTimelinePosition, position);
}

void CVxStreamingContext::onPlaybackStopped(std::int32_t timelineId)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onPlaybackStopped);
}

void CVxStreamingContext::onPlaybackEOF(std::int32_t timelineId)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onPlaybackEOF);
}

void CVxStreamingContext::onCompileProgress(std::int32_t timelineId, std::int32_t percent)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onCompileProgress, percent);
}

void CVxStreamingContext::onCompileFloatProgress(std::int32_t timelineId, float percent)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onCompileFloatProgress, percent);
}

// The completion code travels only with this notice, so when the timeline is no longer registered
// the callback hears neither success nor failure. onMediaFileOpenFailed differs: it reports with a
// null timeline instead.
void CVxStreamingContext::onCompileCompleted(std::int32_t timelineId, bool hardwareEncoder, std::int32_t completionCode,
    const CVxString& outputPath, std::int32_t value)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onCompileCompleted, hardwareEncoder, completionCode,
        outputPath, value);
}

// The state belongs to the engine and not to one timeline, so no lookup is made.
void CVxStreamingContext::onStreamingEngineStateChanged(std::int32_t state)
{
    notify(&IVxStreamingContextCallback::onStreamingEngineStateChanged, state);
}

void CVxStreamingContext::onMediaFileOpenFailed(std::int32_t timelineId, std::int32_t kind, const CVxString& path)
{
    // Reported even when the timeline has gone, so that the failing file is still named.
    notify(&IVxStreamingContextCallback::onMediaFileOpenFailed, timelineOfEngineId(timelineId), kind, path);
}

void CVxStreamingContext::onStreamingError(std::int32_t kind, const CVxString& path)
{
    notify(&IVxStreamingContextCallback::onStreamingError, kind, path);
}

void CVxStreamingContext::onPlaybackDelayed(std::int32_t timelineId, std::int64_t milliseconds, bool video)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onPlaybackDelayed, milliseconds, video);
}

void CVxStreamingContext::onSeekingFramePresented(std::int32_t timelineId, std::int64_t streamTime)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onSeekingFramePresented, streamTime);
}

void CVxStreamingContext::onAudioOutputLevels(
    std::int32_t timelineId, float level1, float level2, std::int64_t streamTime)
{
    notifyAboutTimeline(timelineId, &IVxStreamingContextCallback::onAudioOutputLevels, level1, level2, streamTime);
}

// The timeline id is ignored and the callback gets null in its place, so a callback must not rely
// on the first argument to tell timelines apart.
void CVxStreamingContext::onAudioSamplesPlayed(std::int32_t, IVxAudioSamples* samples)
{
    notify(&IVxStreamingContextCallback::onAudioSamplesPlayed, nullptr, samples);
}

void CVxStreamingContext::onCapturedVideoFrame(IVxVideoFrame* frame, std::int64_t time)
{
    notify(&IVxStreamingContextCallback::onCapturedVideoFrameGrabbed, frame, time);
}

// Doesn't go through notify, because the samples must be resampled before they are passed on.
// Without samples or a callback it returns early and spares that work.
void CVxStreamingContext::onCapturedAudioSamples(IVxAudioSamples* samples)
{
    IVxStreamingContextCallback* callback = m_callback.load();
    if (!samples || !callback)
        return;
    // A null result from the resampler means there is nothing to deliver for this input, and the
    // callback is not called. The local pointer holds the resampled block until the callback
    // returns.
    if (const CVxComPtr<IVxAudioSamples> arrived = m_captureResampler->resample(samples))
        callback->onCapturedAudioSamplesArrived(arrived.get());
}
