#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoCaptureDeviceEnumerator.h"

// The emulated camera as the only device: index 0, without a name. Keeps no state; any thread.
class CVxEmulatedCaptureDeviceEnumerator : public CVxLightUnknown, public IVxVideoCaptureDeviceEnumerator {
public:
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    std::int32_t GetDeviceCount() override { return 1; }
    // VxResultNullPointer for a null out, VxResultInvalidArgument for an index other than 0.
    VxResult GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out) override;

private:
    ~CVxEmulatedCaptureDeviceEnumerator() override = default;
};

// One reference in *out; VxResultNullPointer for a null out.
VxResult VxCreateEmulatedCaptureDeviceEnumerator(IVxVideoCaptureDeviceEnumerator** out);
