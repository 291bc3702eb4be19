#include "CVxEmulatedCaptureDeviceFactory.h"

#include "CVxCaptureTestPattern_p.h"
#include "CVxEmulatedCaptureDevice.h"
#include "CVxEmulatedCaptureDeviceEnumerator.h"

VxResult VxCreateEmulatedCaptureDeviceFactory(
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceFactory** out)
{
    if (!manager || !gpuAllocator || !out)
        return VxResultNullPointer;
    *out = new CVxEmulatedCaptureDeviceFactory(manager, gpuAllocator);
    return VxResultSuccess;
}

CVxEmulatedCaptureDeviceFactory::CVxEmulatedCaptureDeviceFactory(
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator)
    : m_manager(VxComRetain(manager))
    , m_gpuAllocator(VxComRetain(gpuAllocator))
    , m_pattern(std::make_unique<CVxCaptureTestPattern>())
{
    IVxVideoCaptureDeviceEnumerator* enumerator = nullptr;
    VxCreateEmulatedCaptureDeviceEnumerator(&enumerator);
    m_enumerator.reset(enumerator);
}

CVxEmulatedCaptureDeviceFactory::~CVxEmulatedCaptureDeviceFactory() = default;

VxResult CVxEmulatedCaptureDeviceFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoCaptureDeviceFactory))
        return VxGetInterface(static_cast<IVxVideoCaptureDeviceFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

std::int32_t CVxEmulatedCaptureDeviceFactory::GetDeviceCount()
{
    return m_enumerator->GetDeviceCount();
}

VxResult CVxEmulatedCaptureDeviceFactory::GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out)
{
    return m_enumerator->GetDeviceDescription(index, out);
}

VxResult CVxEmulatedCaptureDeviceFactory::CreateDevice(
    std::int32_t index, IVxVideoCaptureDeviceCallback* callback, IVxVideoCaptureDevice** out)
{
    if (index != 0)
        return VxResultInvalidArgument;
    if (!callback || !out)
        return VxResultNullPointer;
    IVxVideoFrameAllocator* hostAllocator = nullptr;
    const VxResult got = m_manager->GetHostFrameAllocator(&hostAllocator);
    if (got != VxResultSuccess)
        return got;
    *out = new CVxEmulatedCaptureDevice(this, CVxComPtr<IVxVideoFrameAllocator>(hostAllocator), callback);
    return VxResultSuccess;
}
