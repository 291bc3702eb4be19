#pragma once

#include "IVxAudioCaptureDeviceCallback.h"
#include "SVxAudioResolution.h"
#include "VxUnknown.h"

#include <cstdint>

// {A2F2B901-B55B-43E1-B422-1DA78E8951DE}
inline constexpr IID IID_IVxAudioCaptureDevice
    = { 0xA2F2B901, 0xB55B, 0x43E1, { 0xB4, 0x22, 0x1D, 0xA7, 0x8E, 0x89, 0x51, 0xDE } };

// A sound source attached to a buffer capture device, which starts it with itself as the callback
// and stops and closes it with its own capture. Threads: its owner's thread calls it; the callback
// comes on the device's own thread, never after Stop returned.
class IVxAudioCaptureDevice : public IUnknown {
public:
    virtual VxResult GetAudioResolution(SVxAudioResolution* out) = 0;
    virtual VxResult Start(IVxAudioCaptureDeviceCallback* callback) = 0;
    virtual VxResult Stop() = 0;
    virtual VxResult Close(std::int64_t value1, std::int64_t value2, std::int64_t value3) = 0;

protected:
    ~IVxAudioCaptureDevice() = default;
};
