#pragma once

#include "CVxCameraFeeder_p.h"
#include "CVxCaptureDeviceBase.h"
#include "IVxAudioCaptureDevice.h"
#include "IVxBufferCaptureDevice.h"
#include "IVxCaptureHardware.h"
#include "IVxVideoCaptureDevice.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

#include <memory>
#include <vector>

// A camera of the machine, with its microphone when there is one: a buffer capture device fed by
// a camera feeder, made afresh for every start because a stopped buffer device does not start
// again. The resolution index of StartCapture picks one of the camera's formats; it cannot record
// by itself.
//
// Threads: made, used, closed and released on its factory's thread, like the buffer device it
// wraps; the feeder and the microphone bring pictures and sound on their own threads.
class CVxSystemCaptureDevice : public CVxCaptureDeviceBase {
public:
    struct SParts {
        IVxVideoEffectResourceManager* manager = nullptr;
        IVxVideoFrameAllocator* gpuAllocator = nullptr;
        IVxVideoFrameAllocator* hostAllocator = nullptr;
        IVxVideoCaptureDeviceCallback* callback = nullptr;
        std::int32_t index = 0;
        std::unique_ptr<IVxCamera> camera;
        // Null for a camera without sound.
        CVxComPtr<IVxAudioCaptureDevice> microphone;
    };

    // Null with *result set when the camera offers no format of ours or no buffer device is had.
    static CVxComPtr<CVxSystemCaptureDevice> create(SParts parts, VxResult* result);

    // VxResultCaptureDeviceCannotOpen when the camera does not stream; VxResultFailure while
    // capturing; VxResultCaptureDeviceClosed after Close.
    VxResult StartCapture(std::int32_t resolutionIndex, const CVxSettingsMap* settings, std::int32_t flags,
        const SVxCaptureSize* requestedSize) override;
    VxResult StopCapture() override;
    VxResult GetCaptureFrameDesc(SVxCaptureFrameDesc* out) override;
    VxResult GetFrameRate(SVxRational* out) override;
    VxResult GetAudioResolution(SVxAudioResolution* out) override;
    VxResult GetSupportedSizes(std::vector<SVxCaptureSize>* out) override;
    // VxResultRecordingCannotStart: recording goes through the engine's file writer.
    VxResult StartRecording(
        const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags) override;
    // VxResultFailure: no recording of its own runs.
    VxResult StopRecording(std::int64_t value1, std::int64_t value2, std::int64_t value3) override;
    VxResult SetControlValue(std::int32_t value) override;
    VxResult Close(std::int64_t value1, std::int64_t value2, std::int64_t value3) override;

private:
    CVxSystemCaptureDevice(SParts parts, std::vector<SVxCameraFormat> formats);
    ~CVxSystemCaptureDevice() override;

    // A buffer device configured for the format, with the microphone attached.
    VxResult makeBufferDevice(const SVxCameraFormat& format);

    SParts m_parts;
    const std::vector<SVxCameraFormat> m_formats;
    bool m_open = true;
    CVxComPtr<IVxVideoCaptureDevice> m_device;
    CVxComPtr<IVxBufferCaptureDevice> m_buffer;
    std::unique_ptr<CVxCameraFeeder> m_feeder;
};
