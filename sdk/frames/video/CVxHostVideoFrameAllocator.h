#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrameAllocator.h"

// Makes host frames, each over one 64-byte aligned buffer holding all its planes, lines padded to
// the allocator's line alignment. It keeps no pool and no state after creation, so any thread may
// use it. Created through VxCreateHostVideoFrameAllocator.
class CVxHostVideoFrameAllocator : public CVxLightUnknown, public IVxVideoFrameAllocator {
public:
    explicit CVxHostVideoFrameAllocator(int lineAlignment);

    VX_DECLARE_IUNKNOWN

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Any pixel format 0-17; the GPU formats 13 and 14 give a frame without planes. Invalid
    // arguments give VxResultInvalidArgument: a format outside 0-17, a width or height of 0 or above
    // INT_MAX, a pixel aspect ratio or proxy scale with a term of 0 or below, or an image whose
    // padded line or whole buffer would not fit the plane record (32-bit sizes), found before
    // anything is allocated. VxResultOutOfMemory when the buffer cannot be had.
    VxResult AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation,
        IVxVideoFrame** out) override;
    // No pool: nothing to do.
    VxResult Cleanup() override;
    VxResult Shutdown() override;
    void PrintDebugInfo() override;

private:
    ~CVxHostVideoFrameAllocator() override;

    const int m_lineAlignment;
};

// A new allocator with one reference in *out. A line alignment of 0 means 4; any other must be a
// positive power of two (VxResultInvalidArgument otherwise, and a null *out). The owner is not used.
VxResult VxCreateHostVideoFrameAllocator(void* owner, int lineAlignment, IVxVideoFrameAllocator** out);
