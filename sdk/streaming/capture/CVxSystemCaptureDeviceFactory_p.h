#pragma once

#include "CVxLightUnknown.h"
#include "IVxCaptureHardware.h"
#include "IVxVideoCaptureDeviceFactory.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

#include <memory>

// Made through VxCreateSystemCaptureDeviceFactory over the machine's hardware, or directly over
// another (a test's). Makes capture devices of the machine's cameras, each with the default microphone as its sound
// when one opens. Device i is camera i of the hardware.
//
// Threads: made on the thread whose resource manager and GPU allocator it is given; its devices
// are made and run there. The device count and descriptions may be asked from any thread.
class CVxSystemCaptureDeviceFactory : public CVxLightUnknown, public IVxVideoCaptureDeviceFactory {
public:
    CVxSystemCaptureDeviceFactory(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
        std::shared_ptr<IVxCaptureHardware> hardware);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    std::int32_t GetDeviceCount() override;
    // VxResultInvalidArgument for an index without a camera.
    VxResult GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out) override;
    // VxResultCaptureDeviceCannotOpen when the camera of the index is missing, does not open or
    // offers no picture layout of ours; VxResultNullPointer for a null callback or out.
    VxResult CreateDevice(
        std::int32_t index, IVxVideoCaptureDeviceCallback* callback, IVxVideoCaptureDevice** out) override;

private:
    ~CVxSystemCaptureDeviceFactory() override;

    const CVxComPtr<IVxVideoEffectResourceManager> m_manager;
    const CVxComPtr<IVxVideoFrameAllocator> m_gpuAllocator;
    const std::shared_ptr<IVxCaptureHardware> m_hardware;
};
