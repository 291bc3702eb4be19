#pragma once

#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "SVxAudioResolution.h"
#include "SVxRational.h"
#include "VxUnknown.h"

#include <cstdint>
#include <vector>

// {8182AC0B-2895-4F12-B7F6-2CF2C9E9F82A}
inline constexpr IID IID_IVxVideoCaptureDevice
    = { 0x8182AC0B, 0x2895, 0x4F12, { 0xB7, 0xF6, 0x2C, 0xF2, 0xC9, 0xE9, 0xF8, 0x2A } };

// Start flags of StartCapture.
enum EVxCaptureStartFlag : std::int32_t {
    // Every picture also goes to a frame grabber.
    VxCaptureGrabFrames = 0x1,
    // The grabber keeps large pictures at full size.
    VxCaptureGrabFullSize = 0x8,
    // Each output carries the host picture it came from, attached under IID_VxCaptureSourceFrame.
    VxCaptureAttachHostFrame = 0x20,
};

// {BB15F3D2-3E2A-4F65-8029-E62033E789BA}: the host picture attached to a captured output.
inline constexpr IID IID_VxCaptureSourceFrame
    = { 0xBB15F3D2, 0x3E2A, 0x4F65, { 0x80, 0x29, 0xE6, 0x20, 0x33, 0xE7, 0x89, 0xBA } };

struct SVxCaptureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What a device delivers: the display size of its pictures and their turn.
struct SVxCaptureFrameDesc {
    std::int32_t width = 0;
    std::int32_t height = 0;
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    std::int32_t rotation = 0;
};

// A live picture source. A device is made by its factory for a callback, started, stopped and
// closed by its owner, and released after Close. The camera controls and capabilities that no
// device here has are not part of it.
//
// Threads: the owner calls it from the thread that made the device (the video source's), which
// must have the GPU context the device was made with current.
class IVxVideoCaptureDevice : public IUnknown {
public:
    // requestedSize, when both its sides are positive, cuts the pictures to that aspect.
    virtual VxResult StartCapture(std::int32_t resolutionIndex, const CVxSettingsMap* settings, std::int32_t flags,
        const SVxCaptureSize* requestedSize)
        = 0;
    virtual VxResult StopCapture() = 0;
    virtual VxResult GetCaptureFrameDesc(SVxCaptureFrameDesc* out) = 0;
    virtual VxResult GetFrameRate(SVxRational* out) = 0;
    virtual VxResult GetAudioResolution(SVxAudioResolution* out) = 0;
    // Appends the sizes the device captures.
    virtual VxResult GetSupportedSizes(std::vector<SVxCaptureSize>* out) = 0;
    // The device records by itself: 0, or VxResultRecordingCannotStart.
    virtual VxResult StartRecording(
        const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags)
        = 0;
    // The three values go to the writer's end of stream.
    virtual VxResult StopRecording(std::int64_t value1, std::int64_t value2, std::int64_t value3) = 0;
    virtual VxResult SetControlValue(std::int32_t value) = 0;
    // Appends.
    virtual VxResult GetIntList(std::vector<std::int32_t>* out) = 0;
    // Either pointer may be null.
    virtual VxResult GetIntPair(std::int32_t* first, std::int32_t* second) = 0;
    virtual VxResult GetIdValue(std::uint8_t out[16]) = 0;
    virtual std::int32_t GetOrientation() = 0;
    // Stops a recording with the three values, stops capture and ends the device.
    virtual VxResult Close(std::int64_t value1, std::int64_t value2, std::int64_t value3) = 0;

protected:
    ~IVxVideoCaptureDevice() = default;
};
