#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoCaptureDevice.h"

// What the devices here answer for the controls and capabilities of real cameras, which none of
// them has: empty lists, zeros and no orientation. Answers IID_IVxVideoCaptureDevice.
class CVxCaptureDeviceBase : public CVxLightUnknown, public IVxVideoCaptureDevice {
public:
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult GetIntList(std::vector<std::int32_t>* out) override;
    VxResult GetIntPair(std::int32_t* first, std::int32_t* second) override;
    VxResult GetIdValue(std::uint8_t out[16]) override;
    std::int32_t GetOrientation() override;

protected:
    ~CVxCaptureDeviceBase() override = default;
};
