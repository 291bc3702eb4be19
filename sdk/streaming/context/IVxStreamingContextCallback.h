#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxProjTimeline;
class IVxAudioSamples;
class IVxVideoFrame;

// How the streaming context reports to the application. Timelines are not owned; times are
// microseconds.
//
// Threads: every operation comes on the GUI thread, but for onCapturedVideoFrameGrabbed and
// onCapturedAudioSamplesArrived, which come on the capture threads.
class IVxStreamingContextCallback {
public:
    virtual ~IVxStreamingContextCallback() = default;

    virtual void onPlaybackPreloadingCompleted(CVxProjTimeline* timeline) = 0;
    // Null for a capture preview.
    virtual void onFirstVideoFramePresented(CVxProjTimeline* timeline) = 0;
    virtual void onCaptureDeviceCapsReady(std::int32_t deviceIndex) = 0;
    virtual void onCaptureDevicePreviewResolutionReady(std::int32_t deviceIndex) = 0;
    virtual void onCaptureDevicePreviewStarted(std::int32_t deviceIndex) = 0;
    virtual void onCaptureDeviceError(std::int32_t deviceIndex, std::int32_t errorCode) = 0;
    virtual void onCaptureDeviceStopped(std::int32_t deviceIndex) = 0;
    virtual void onCaptureDeviceNotification(std::int32_t deviceIndex, bool value) = 0;
    virtual void onCaptureRecordingStarted(std::int32_t deviceIndex) = 0;
    virtual void onCaptureRecordingDuration(std::int32_t deviceIndex, std::int64_t value, std::int64_t value2) = 0;
    virtual void onCaptureRecordingFinished(std::int32_t deviceIndex) = 0;
    virtual void onCaptureRecordingError(std::int32_t deviceIndex) = 0;
    virtual void onCapturedVideoFrameGrabbed(IVxVideoFrame* frame, std::int64_t time) = 0;
    // At the context's capture rate (44100 Hz).
    virtual void onCapturedAudioSamplesArrived(IVxAudioSamples* samples) = 0;
    virtual void onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position) = 0;
    virtual void onPlaybackStopped(CVxProjTimeline* timeline) = 0;
    virtual void onPlaybackEOF(CVxProjTimeline* timeline) = 0;
    virtual void onCompileProgress(CVxProjTimeline* timeline, std::int32_t percent) = 0;
    virtual void onCompileFloatProgress(CVxProjTimeline* timeline, float percent) = 0;
    // completionCode: 0 done, 1 cancelled, 2 the writer failed to start, 3 writing failed.
    virtual void onCompileCompleted(CVxProjTimeline* timeline, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value)
        = 0;
    // 0 stopped, 1 capture preview, 2 recording, 3 playback, 4 seeking, 5 compiling.
    virtual void onStreamingEngineStateChanged(std::int32_t state) = 0;
    // The timeline may be null.
    virtual void onMediaFileOpenFailed(CVxProjTimeline* timeline, std::int32_t kind, const CVxString& path) = 0;
    // kind: 0 the file writer failed to start, 1 file writer error, 2 and 3 reader errors.
    virtual void onStreamingError(std::int32_t kind, const CVxString& path) = 0;
    // video: true for a late frame, false for late sound.
    virtual void onPlaybackDelayed(CVxProjTimeline* timeline, std::int64_t milliseconds, bool video) = 0;
    virtual void onSeekingFramePresented(CVxProjTimeline* timeline, std::int64_t streamTime) = 0;
    virtual void onAudioOutputLevels(CVxProjTimeline* timeline, float level1, float level2, std::int64_t streamTime)
        = 0;
    // The timeline is always null.
    virtual void onAudioSamplesPlayed(CVxProjTimeline* timeline, IVxAudioSamples* samples) = 0;
};

// A callback that does nothing; receivers derive from it and override what they need.
class CVxDummyStreamingContextCallback : public IVxStreamingContextCallback {
public:
    void onPlaybackPreloadingCompleted(CVxProjTimeline*) override { }
    void onFirstVideoFramePresented(CVxProjTimeline*) override { }
    void onCaptureDeviceCapsReady(std::int32_t) override { }
    void onCaptureDevicePreviewResolutionReady(std::int32_t) override { }
    void onCaptureDevicePreviewStarted(std::int32_t) override { }
    void onCaptureDeviceError(std::int32_t, std::int32_t) override { }
    void onCaptureDeviceStopped(std::int32_t) override { }
    void onCaptureDeviceNotification(std::int32_t, bool) override { }
    void onCaptureRecordingStarted(std::int32_t) override { }
    void onCaptureRecordingDuration(std::int32_t, std::int64_t, std::int64_t) override { }
    void onCaptureRecordingFinished(std::int32_t) override { }
    void onCaptureRecordingError(std::int32_t) override { }
    void onCapturedVideoFrameGrabbed(IVxVideoFrame*, std::int64_t) override { }
    void onCapturedAudioSamplesArrived(IVxAudioSamples*) override { }
    void onPlaybackTimelinePosition(CVxProjTimeline*, std::int64_t) override { }
    void onPlaybackStopped(CVxProjTimeline*) override { }
    void onPlaybackEOF(CVxProjTimeline*) override { }
    void onCompileProgress(CVxProjTimeline*, std::int32_t) override { }
    void onCompileFloatProgress(CVxProjTimeline*, float) override { }
    void onCompileCompleted(CVxProjTimeline*, bool, std::int32_t, const CVxString&, std::int32_t) override { }
    void onStreamingEngineStateChanged(std::int32_t) override { }
    void onMediaFileOpenFailed(CVxProjTimeline*, std::int32_t, const CVxString&) override { }
    void onStreamingError(std::int32_t, const CVxString&) override { }
    void onPlaybackDelayed(CVxProjTimeline*, std::int64_t, bool) override { }
    void onSeekingFramePresented(CVxProjTimeline*, std::int64_t) override { }
    void onAudioOutputLevels(CVxProjTimeline*, float, float, std::int64_t) override { }
    void onAudioSamplesPlayed(CVxProjTimeline*, IVxAudioSamples*) override { }
};
