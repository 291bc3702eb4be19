#pragma once

#include "IVxVideoCaptureDevice.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoCaptureDeviceEnumerator.h"

// {29379B23-1C31-4C37-95DB-118BEC7E5DFB}
inline constexpr IID IID_IVxVideoCaptureDeviceFactory
    = { 0x29379B23, 0x1C31, 0x4C37, { 0x95, 0xDB, 0x11, 0x8B, 0xEC, 0x7E, 0x5D, 0xFB } };

// Makes capture devices by index. Threads: CreateDevice runs on the thread that will own the
// device, with the GPU context the factory was made with current there.
class IVxVideoCaptureDeviceFactory : public IUnknown {
public:
    virtual std::int32_t GetDeviceCount() = 0;
    virtual VxResult GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out) = 0;
    // The callback must outlive the device; out gets one reference.
    virtual VxResult CreateDevice(
        std::int32_t index, IVxVideoCaptureDeviceCallback* callback, IVxVideoCaptureDevice** out)
        = 0;

protected:
    ~IVxVideoCaptureDeviceFactory() = default;
};
