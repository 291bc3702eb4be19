#include "CVxCaptureDeviceBase.h"

#include <cstring>

VxResult CVxCaptureDeviceBase::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoCaptureDevice))
        return VxGetInterface(static_cast<IVxVideoCaptureDevice*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxCaptureDeviceBase::GetIntList(std::vector<std::int32_t>*)
{
    return VxResultSuccess;
}

VxResult CVxCaptureDeviceBase::GetIntPair(std::int32_t* first, std::int32_t* second)
{
    if (first)
        *first = 0;
    if (second)
        *second = 0;
    return VxResultSuccess;
}

VxResult CVxCaptureDeviceBase::GetIdValue(std::uint8_t out[16])
{
    if (out)
        std::memset(out, 0, 16);
    return VxResultSuccess;
}

std::int32_t CVxCaptureDeviceBase::GetOrientation()
{
    return 0;
}
