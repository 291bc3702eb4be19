#pragma once

#include "CVxLightUnknown.h"
#include "IVxBufferCaptureDevice.h"
#include "IVxCaptureHardware.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoFrameAllocator.h"

#include <atomic>
#include <thread>

// Hands a streaming camera's pictures to a buffer capture device as host frames, on a thread of
// its own from construction to destruction. A camera that fails is reported once through the
// callback's captureError with VxResultCaptureDeviceCannotOpen and the device index, and the
// feeding ends.
//
// Threads: made and destroyed on the device's owner thread; the destructor joins the feeding
// thread, the only one that touches the camera meanwhile.
class CVxCameraFeeder {
public:
    CVxCameraFeeder(IVxCamera* camera, IVxBufferCaptureDevice* device, IVxVideoFrameAllocator* hostAllocator,
        IVxVideoCaptureDeviceCallback* callback, std::int32_t deviceIndex);
    ~CVxCameraFeeder();

    CVxCameraFeeder(const CVxCameraFeeder&) = delete;
    CVxCameraFeeder& operator=(const CVxCameraFeeder&) = delete;

private:
    void feed();

    IVxCamera* const m_camera;
    const CVxComPtr<IVxBufferCaptureDevice> m_device;
    const CVxComPtr<IVxVideoFrameAllocator> m_hostAllocator;
    IVxVideoCaptureDeviceCallback* const m_callback;
    const std::int32_t m_deviceIndex;
    std::atomic<bool> m_running { true };
    std::thread m_thread;
};
