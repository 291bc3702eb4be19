#include "CVxEmulatedCaptureDeviceEnumerator.h"

VxResult VxCreateEmulatedCaptureDeviceEnumerator(IVxVideoCaptureDeviceEnumerator** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = new CVxEmulatedCaptureDeviceEnumerator();
    return VxResultSuccess;
}

VxResult CVxEmulatedCaptureDeviceEnumerator::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoCaptureDeviceEnumerator))
        return VxGetInterface(static_cast<IVxVideoCaptureDeviceEnumerator*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxEmulatedCaptureDeviceEnumerator::GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out)
{
    if (!out)
        return VxResultNullPointer;
    if (index != 0)
        return VxResultInvalidArgument;
    *out = SVxCaptureDeviceDescription();
    return VxResultSuccess;
}
