#pragma once

#include "CVxString.h"

#include <cstdint>

class IVxAudioSamples;
class IVxVideoFrame;
struct SVxPresentedFrameInfo;

// How the engine reports to its owner (the streaming context). Timelines are named by their
// engine-side ids; times are microseconds.
//
// Threads: every notification comes on the GUI thread, from the engine's main-thread handler.
// deliverVideoFrame alone comes straight from the thread that presents the frame (the output
// thread in playback, the video processor's otherwise), so that frames never wait in the GUI
// thread's queue.
class IVxStreamingEngineCallback {
public:
    virtual ~IVxStreamingEngineCallback() = default;

    virtual void deliverVideoFrame(
        IVxVideoFrame* frame, std::int64_t streamTime, std::int32_t liveWindowId, const SVxPresentedFrameInfo* info)
        = 0;

    virtual void onPlaybackPreloadingCompleted(std::int32_t timelineId) = 0;
    // 0 for a capture preview.
    virtual void onFirstVideoFramePresented(std::int32_t timelineId) = 0;
    virtual void onCaptureDeviceCapsReady(std::int32_t deviceIndex) = 0;
    virtual void onCaptureDevicePreviewResolutionReady(std::int32_t deviceIndex) = 0;
    virtual void onCaptureDevicePreviewStarted(std::int32_t deviceIndex) = 0;
    virtual void onCaptureDeviceError(std::int32_t deviceIndex, std::int32_t errorCode) = 0;
    virtual void onCaptureDeviceStopped(std::int32_t deviceIndex) = 0;
    virtual void onCaptureDeviceNotification(bool value, std::int32_t deviceIndex) = 0;
    virtual void onCaptureRecordingStarted(std::int32_t deviceIndex) = 0;
    virtual void onCaptureRecordingDuration(std::int32_t deviceIndex, std::int64_t value, std::int64_t value2) = 0;
    virtual void onCaptureRecordingFinished(std::int32_t deviceIndex) = 0;
    virtual void onCaptureRecordingError(std::int32_t deviceIndex) = 0;
    virtual void onPlaybackTimelinePosition(std::int32_t timelineId, std::int64_t position) = 0;
    virtual void onPlaybackStopped(std::int32_t timelineId) = 0;
    virtual void onPlaybackEOF(std::int32_t timelineId) = 0;
    virtual void onCompileProgress(std::int32_t timelineId, std::int32_t percent) = 0;
    virtual void onCompileFloatProgress(std::int32_t timelineId, float percent) = 0;
    // completionCode: 0 finished, 1 cancelled, 2 the writer could not start, 3 writing failed,
    // 4 a source failed, 5 a writer failure of kind 3.
    virtual void onCompileCompleted(std::int32_t timelineId, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value)
        = 0;
    virtual void onStreamingEngineStateChanged(std::int32_t state) = 0;
    // The first reader of a kind (video or audio) began waiting for web data, or the last one
    // stopped. Owners that show nothing of it need not answer.
    virtual void onWaitingStatusChanged(bool /*isVideo*/, bool /*waiting*/) { }
    virtual void onMediaFileOpenFailed(std::int32_t timelineId, std::int32_t kind, const CVxString& path) = 0;
    virtual void onStreamingError(std::int32_t kind, const CVxString& path) = 0;
    virtual void onPlaybackDelayed(std::int32_t timelineId, std::int64_t milliseconds, bool video) = 0;
    virtual void onSeekingFramePresented(std::int32_t timelineId, std::int64_t streamTime) = 0;
    virtual void onAudioOutputLevels(std::int32_t timelineId, float level1, float level2, std::int64_t streamTime) = 0;
    // On the GUI thread like every other notification: the audio output's hook posts the samples
    // there instead of calling from its own thread, so the owner needs no lock of its own.
    virtual void onAudioSamplesPlayed(std::int32_t timelineId, IVxAudioSamples* samples) = 0;
};
