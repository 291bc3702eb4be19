#pragma once

#include "CVxString.h"
#include "VxUnknown.h"

#include <cstdint>

// {99673FB2-8618-4A3C-ADD0-541B3E565B3F}
inline constexpr IID IID_IVxVideoCaptureDeviceEnumerator
    = { 0x99673FB2, 0x8618, 0x4A3C, { 0xAD, 0xD0, 0x54, 0x1B, 0x3E, 0x56, 0x5B, 0x3F } };

// How a device presents itself; empty for devices without a name of their own.
struct SVxCaptureDeviceDescription {
    CVxString name;
    CVxString path;
};

// The devices one factory can make, by index. Any thread.
class IVxVideoCaptureDeviceEnumerator : public IUnknown {
public:
    virtual std::int32_t GetDeviceCount() = 0;
    virtual VxResult GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out) = 0;

protected:
    ~IVxVideoCaptureDeviceEnumerator() = default;
};
