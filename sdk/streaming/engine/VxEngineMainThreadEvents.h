#pragma once

#include "CVxEvent.h"
#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxAudioSamples.h"
#include "SVxCaptureDeviceCaps.h"
#include "SVxCapturePreviewResolution.h"
#include "VxStreamingComponentEvents.h"
#include "VxStreamingEventTypes.h"

#include <cstdint>
#include <utility>

// The events that the components and the state manager post to the engine's main thread
// (CVxPlatformEventHandler::postEvent), where CVxStreamingEngine::handleEvent turns them into
// callback notifications.

class CVxStreamingStatusEvent : public CVxEvent {
public:
    CVxStreamingStatusEvent(std::int32_t status, std::int64_t value, std::int64_t value2, CVxString text = CVxString())
        : CVxEvent(VxEventEngineStatus)
        , status(status)
        , value(value)
        , value2(value2)
        , text(std::move(text))
    {
    }

    const std::int32_t status;
    const std::int64_t value;
    const std::int64_t value2;
    const CVxString text;
};

// The video processor has preloaded a playback; the payload is the one its preloading event came with.
class CVxPlaybackPreloadingCompletionEvent : public CVxEvent {
public:
    explicit CVxPlaybackPreloadingCompletionEvent(SVxPlaybackStartInfo info)
        : CVxEvent(VxEventEnginePreloadCompleted)
        , info(std::move(info))
    {
    }

    const SVxPlaybackStartInfo info;
};

// From the video source when a capture preview starts: what the device answered about itself.
class CVxStreamingCaptureDeviceCapsEvent : public CVxEvent {
public:
    CVxStreamingCaptureDeviceCapsEvent(std::int32_t deviceIndex, SVxCaptureDeviceCaps caps)
        : CVxEvent(VxEventEngineCaptureDeviceCaps)
        , deviceIndex(deviceIndex)
        , caps(std::move(caps))
    {
    }

    const std::int32_t deviceIndex;
    const SVxCaptureDeviceCaps caps;
};

// From the video source when a capture preview starts: the size the device's pictures come in.
class CVxStreamingCapturePreviewResEvent : public CVxEvent {
public:
    CVxStreamingCapturePreviewResEvent(std::int32_t deviceIndex, const SVxCapturePreviewResolution& resolution)
        : CVxEvent(VxEventEngineCapturePreviewResolution)
        , deviceIndex(deviceIndex)
        , resolution(resolution)
    {
    }

    const std::int32_t deviceIndex;
    const SVxCapturePreviewResolution resolution;
};

class CVxStreamingCaptureRecordingDurationEvent : public CVxEvent {
public:
    CVxStreamingCaptureRecordingDurationEvent(std::int32_t deviceIndex, std::int64_t value, std::int64_t value2)
        : CVxEvent(VxEventEngineRecordingDuration)
        , deviceIndex(deviceIndex)
        , value(value)
        , value2(value2)
    {
    }

    const std::int32_t deviceIndex;
    const std::int64_t value;
    const std::int64_t value2;
};

// To the Stopper (type 1001, with the stop flags) and back to the main thread when the stop is done
// (type 2007).
class CVxStreamingEngineAsyncStopEvent : public CVxEvent {
public:
    CVxStreamingEngineAsyncStopEvent(int type, std::int32_t flags)
        : CVxEvent(type)
        , flags(flags)
    {
    }

    const std::int32_t flags;
};

struct SVxAudioOutputLevels {
    float level1 = 0.0f;
    float level2 = 0.0f;
};

class CVxStreamingAudioOutputEvent : public CVxEvent {
public:
    CVxStreamingAudioOutputEvent(const SVxAudioOutputLevels& levels, std::int64_t streamTime)
        : CVxEvent(VxEventEngineAudioOutputLevels)
        , levels(levels)
        , streamTime(streamTime)
    {
    }

    const SVxAudioOutputLevels levels;
    const std::int64_t streamTime;
};

class CVxStreamingCompileEvent : public CVxEvent {
public:
    CVxStreamingCompileEvent(bool hardwareEncoder, std::int32_t completionCode, CVxString outputPath)
        : CVxEvent(VxEventEngineCompileCompleted)
        , hardwareEncoder(hardwareEncoder)
        , completionCode(completionCode)
        , outputPath(std::move(outputPath))
    {
    }

    const bool hardwareEncoder;
    const std::int32_t completionCode;
    const CVxString outputPath;
    const std::int32_t value = 0;
};

// Samples the audio output has played, carried to the GUI thread with one reference.
class CVxStreamingAudioSamplesPlayedEvent : public CVxEvent {
public:
    CVxStreamingAudioSamplesPlayedEvent(std::int32_t timelineId, CVxComPtr<IVxAudioSamples> samples)
        : CVxEvent(VxEventEngineAudioSamplesPlayed)
        , timelineId(timelineId)
        , samples(std::move(samples))
    {
    }

    const std::int32_t timelineId;
    const CVxComPtr<IVxAudioSamples> samples;
};
