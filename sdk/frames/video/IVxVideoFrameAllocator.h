#pragma once

#include "IVxVideoFrame.h"

// {7B8FDB28-6C5E-4717-AF24-E9082411A75D}
inline constexpr IID IID_IVxVideoFrameAllocator
    = { 0x7B8FDB28, 0x6C5E, 0x4717, { 0xAF, 0x24, 0xE9, 0x08, 0x24, 0x11, 0xA7, 0x5D } };

// Makes the frames of one kind of memory. Allocators that keep a pool of frames for reuse let it
// be trimmed, closed and described through the three pool operations.
class IVxVideoFrameAllocator : public IUnknown {
public:
    // A new frame with one reference for the caller, or a failure code and a null *out.
    virtual VxResult AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation, IVxVideoFrame** out)
        = 0;
    // Releases the pooled frames that are not in use.
    virtual VxResult Cleanup() = 0;
    // Releases the pool; frames still in use return their memory when they go.
    virtual VxResult Shutdown() = 0;
    // Writes the pool's state to the log.
    virtual void PrintDebugInfo() = 0;

protected:
    ~IVxVideoFrameAllocator() = default;
};
