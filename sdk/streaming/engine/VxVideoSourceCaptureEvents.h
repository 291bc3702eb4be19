#pragma once

#include "CVxEvent.h"
#include "CVxSettingsMap.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "IVxOrientationOverlayEffect.h"
#include "IVxVideoCaptureDevice.h"
#include "SVxRational.h"
#include "VxStreamingEventTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

// The events through which the engine runs a capture preview and its recording in the video
// source. Each holds its own copies (and one reference to a capture effect description).

// Opens capture device deviceIndex of the engine's device factory and starts its preview.
class CVxVideoSourceStartCaptureEvent : public CVxEvent {
public:
    CVxVideoSourceStartCaptureEvent(std::int32_t deviceIndex, std::int32_t resolutionIndex, std::int32_t flags,
        CVxRefPtr<CVxStreamingCaptureFxDesc> description, const SVxCaptureSize& requestedSize)
        : CVxEvent(VxEventVideoSourceStartCapture)
        , deviceIndex(deviceIndex)
        , resolutionIndex(resolutionIndex)
        , flags(flags)
        , description(std::move(description))
        , requestedSize(requestedSize)
    {
    }

    const std::int32_t deviceIndex;
    const std::int32_t resolutionIndex;
    const std::int32_t flags;
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description;
    // Used only when both sides are positive.
    const SVxCaptureSize requestedSize;
};

// The pictures a buffer capture device is configured for: their size, rate and quarter turn, and
// whether they are mirrored.
struct SVxBufferCaptureFormat {
    SVxCaptureSize size;
    SVxRational frameRate { 30, 1 };
    std::int32_t rotation = 0;
    bool mirror = false;
};

// Makes a buffer capture device, whose pictures are handed in from outside, and starts its preview.
class CVxVideoSourceStartBufferCaptureEvent : public CVxEvent {
public:
    CVxVideoSourceStartBufferCaptureEvent(std::int32_t deviceIndex, const SVxBufferCaptureFormat& format,
        std::int32_t flags, CVxRefPtr<CVxStreamingCaptureFxDesc> description)
        : CVxEvent(VxEventVideoSourceStartBufferCapture)
        , deviceIndex(deviceIndex)
        , format(format)
        , flags(flags)
        , description(std::move(description))
    {
    }

    const std::int32_t deviceIndex;
    const SVxBufferCaptureFormat format;
    const std::int32_t flags;
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description;
};

class CVxVideoSourceStartRecordingEvent : public CVxEvent {
public:
    CVxVideoSourceStartRecordingEvent(
        CVxString path, float bitrateMultiplier, CVxSettingsMap settings, std::int32_t flags)
        : CVxEvent(VxEventVideoSourceStartRecording)
        , path(std::move(path))
        , bitrateMultiplier(bitrateMultiplier)
        , settings(std::move(settings))
        , flags(flags)
    {
    }

    const CVxString path;
    const float bitrateMultiplier;
    const CVxSettingsMap settings;
    const std::int32_t flags;
};

// A value for the device's control.
class CVxVideoSourceSetControlValueEvent : public CVxEvent {
public:
    explicit CVxVideoSourceSetControlValueEvent(std::int32_t value)
        : CVxEvent(VxEventVideoSourceSetControlValue)
        , value(value)
    {
    }

    const std::int32_t value;
};

// The overlays whose parts follow the device's orientation, in place of those before.
class CVxVideoSourceSetOrientationOverlaysEvent : public CVxEvent {
public:
    explicit CVxVideoSourceSetOrientationOverlaysEvent(std::vector<SVxOrientationOverlay> overlays)
        : CVxEvent(VxEventVideoSourceSetOrientationOverlays)
        , overlays(std::move(overlays))
    {
    }

    // Taken by the source.
    std::vector<SVxOrientationOverlay> overlays;
};
