#pragma once

#include "IVxAudioCaptureDevice.h"
#include "IVxVideoCaptureDevice.h"

class IVxVideoFrame;

// {6E3433D7-F760-537A-BB99-4C7951F4DFD6}
inline constexpr IID IID_IVxBufferCaptureDevice
    = { 0x6E3433D7, 0xF760, 0x537A, { 0xBB, 0x99, 0x4C, 0x79, 0x51, 0xF4, 0xDF, 0xD6 } };

// A capture device whose pictures and sound are handed in from outside.
class IVxBufferCaptureDevice : public IUnknown {
public:
    // Rotation: quarter turns 0-3 of the source pictures; mirror turns them left to right. Null
    // pointers keep the size or frame rate configured before.
    virtual VxResult Configure(
        const SVxCaptureSize* size, const SVxRational* frameRate, std::int32_t rotation, bool mirror)
        = 0;
    // A host picture and its time (microseconds on any clock that only goes forward). The newest
    // picture not yet taken is replaced. Any thread.
    virtual VxResult PushVideoFrame(IVxVideoFrame* hostFrame, std::int64_t time) = 0;
    // The sound source of the device (one reference taken); before StartCapture, from the owner's
    // thread.
    virtual VxResult AttachAudioDevice(IVxAudioCaptureDevice* device) = 0;

protected:
    ~IVxBufferCaptureDevice() = default;
};
