#pragma once

#include "CVxCaptureDeviceBase.h"
#include "IVxAudioCaptureDeviceCallback.h"
#include "IVxBufferCaptureDevice.h"
#include "IVxVideoCaptureDevice.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

#include <memory>
#include <mutex>

class CVxBufferCaptureDeviceWorker;
class CVxVideoCaptureFrameGrabber;

// A capture device fed from outside: host pictures handed to PushVideoFrame are uploaded, turned
// and mirrored as configured and timed from the first one, and the attached audio device's sound
// is put on the same timeline. Created -> configured -> started -> stopped (its worker gone) ->
// closed -> released; a stopped device is not started again.
//
// Threads: it lives on the thread that made it, whose GPU context renders its pictures; the owner
// calls its device operations there. PushVideoFrame may come from any thread, the attached audio
// device's sound from that device's thread. The worker is made, used and destroyed on the owner's
// thread and read by the other threads only under the device mutex.
class CVxBufferCaptureDevice : public CVxCaptureDeviceBase,
                               public IVxBufferCaptureDevice,
                               public IVxAudioCaptureDeviceCallback {
public:
    CVxBufferCaptureDevice(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
        IVxVideoFrameAllocator* hostAllocator, IVxVideoCaptureDeviceCallback* callback);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // IVxVideoCaptureDevice. StartCapture answers VxResultBufferCaptureStarted; recording is not
    // the device's own, so the recording operations do nothing.
    VxResult StartCapture(std::int32_t resolutionIndex, const CVxSettingsMap* settings, std::int32_t flags,
        const SVxCaptureSize* requestedSize) override;
    VxResult StopCapture() override;
    VxResult GetCaptureFrameDesc(SVxCaptureFrameDesc* out) override;
    VxResult GetFrameRate(SVxRational* out) override;
    VxResult GetAudioResolution(SVxAudioResolution* out) override;
    VxResult GetSupportedSizes(std::vector<SVxCaptureSize>* out) override;
    VxResult StartRecording(
        const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags) override;
    VxResult StopRecording(std::int64_t value1, std::int64_t value2, std::int64_t value3) override;
    VxResult SetControlValue(std::int32_t value) override;
    VxResult Close(std::int64_t value1, std::int64_t value2, std::int64_t value3) override;

    // IVxBufferCaptureDevice.
    VxResult Configure(
        const SVxCaptureSize* size, const SVxRational* frameRate, std::int32_t rotation, bool mirror) override;
    VxResult PushVideoFrame(IVxVideoFrame* hostFrame, std::int64_t time) override;
    VxResult AttachAudioDevice(IVxAudioCaptureDevice* device) override;

    // IVxAudioCaptureDeviceCallback: sound before the first picture is dropped; later sound is
    // stamped relative to the pictures.
    void audioSamplesArrived(IVxAudioSamples* samples) override;

private:
    ~CVxBufferCaptureDevice() override;

    IVxVideoCaptureDeviceCallback* const m_callback;
    const CVxComPtr<IVxVideoFrameAllocator> m_hostAllocator;
    SVxCaptureSize m_sourceSize { 720, 1280 };
    std::int32_t m_rotation = 0;
    bool m_mirror = false;
    SVxRational m_frameRate { 30, 1 };
    SVxCaptureSize m_outputSize { 720, 1280 };
    CVxComPtr<IVxAudioCaptureDevice> m_audioDevice;
    std::unique_ptr<CVxVideoCaptureFrameGrabber> m_grabber;

    std::mutex m_mutex;
    bool m_initialized = false;
    bool m_started = false;
    // Sound timing: the picture time the first sound was placed at and that sound's own time.
    bool m_firstSamplesSeen = false;
    std::int64_t m_audioBase = 0;
    std::int64_t m_firstSamplesTime = 0;
    std::unique_ptr<CVxBufferCaptureDeviceWorker> m_worker;
};

// A new buffer capture device for the callback (not referenced), with one reference in *out.
// VxResultInvalidArgument when an argument is null.
VxResult VxCreateBufferCaptureDevice(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
    IVxVideoFrameAllocator* hostAllocator, IVxVideoCaptureDeviceCallback* callback, IVxVideoCaptureDevice** out);
