#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoCaptureDeviceFactory.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

#include <memory>

class CVxCaptureTestPattern;

// Makes the emulated camera: a test pattern drawn on the GPU 25 times a second with silent stereo
// sound. The factory keeps the pattern's GPU objects for its devices.
//
// Threads: made on the thread whose resource manager and GPU allocator it is given; its devices
// are made and run there.
class CVxEmulatedCaptureDeviceFactory : public CVxLightUnknown, public IVxVideoCaptureDeviceFactory {
public:
    CVxEmulatedCaptureDeviceFactory(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    std::int32_t GetDeviceCount() override;
    VxResult GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out) override;
    // VxResultInvalidArgument for an index other than 0, VxResultNullPointer for a null callback or
    // out.
    VxResult CreateDevice(
        std::int32_t index, IVxVideoCaptureDeviceCallback* callback, IVxVideoCaptureDevice** out) override;

    IVxVideoEffectResourceManager* resourceManager() const { return m_manager.get(); }
    IVxVideoFrameAllocator* gpuAllocator() const { return m_gpuAllocator.get(); }
    CVxCaptureTestPattern& testPattern() { return *m_pattern; }

private:
    ~CVxEmulatedCaptureDeviceFactory() override;

    const CVxComPtr<IVxVideoEffectResourceManager> m_manager;
    const CVxComPtr<IVxVideoFrameAllocator> m_gpuAllocator;
    CVxComPtr<IVxVideoCaptureDeviceEnumerator> m_enumerator;
    const std::unique_ptr<CVxCaptureTestPattern> m_pattern;
};

// One reference in *out; VxResultNullPointer when an argument is null.
VxResult VxCreateEmulatedCaptureDeviceFactory(
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceFactory** out);
