#pragma once

#include "CVxCaptureDeviceBase.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoFrameAllocator.h"

#include <memory>

class CVxEmulatedCaptureDeviceFactory;
class CVxEmulatedCaptureDeviceWorker;

// The emulated camera: a 1280x720 sensor turned by a quarter, whose test pattern (drawn by its
// factory) and silence come every 40 ms while it captures. Open from creation -> capturing ->
// not capturing -> closed, recording itself while it captures.
//
// Threads: made, used, closed and released on its factory's thread, where its worker's timer
// ticks.
class CVxEmulatedCaptureDevice : public CVxCaptureDeviceBase {
public:
    CVxEmulatedCaptureDevice(CVxEmulatedCaptureDeviceFactory* factory, CVxComPtr<IVxVideoFrameAllocator> hostAllocator,
        IVxVideoCaptureDeviceCallback* callback);

    // VxResultCaptureDeviceClosed after Close; VxResultFailure while capturing or when the timer
    // does not start.
    VxResult StartCapture(std::int32_t resolutionIndex, const CVxSettingsMap* settings, std::int32_t flags,
        const SVxCaptureSize* requestedSize) override;
    VxResult StopCapture() override;
    VxResult GetCaptureFrameDesc(SVxCaptureFrameDesc* out) override;
    VxResult GetFrameRate(SVxRational* out) override;
    VxResult GetAudioResolution(SVxAudioResolution* out) override;
    VxResult GetSupportedSizes(std::vector<SVxCaptureSize>* out) override;
    // The device records its pictures, without sound, into a file of the FFmpeg file writer.
    // VxResultRecordingCannotStart while not capturing, while recording or when the file cannot be
    // made; stopping gives VxResultFailure when none runs or the file's end cannot be written.
    VxResult StartRecording(
        const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags) override;
    VxResult StopRecording(std::int64_t value1, std::int64_t value2, std::int64_t value3) override;
    // While capturing, the value comes back as the callback's notify(0, value).
    VxResult SetControlValue(std::int32_t value) override;
    VxResult Close(std::int64_t value1, std::int64_t value2, std::int64_t value3) override;

private:
    ~CVxEmulatedCaptureDevice() override;

    bool m_open = true;
    std::unique_ptr<CVxEmulatedCaptureDeviceWorker> m_worker;
};
