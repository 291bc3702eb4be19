#pragma once

#include "IVxVideoFrame.h"

// {69FD9145-EDF3-41B7-B2BC-5B8228ACF90F}
inline constexpr IID IID_IVxGpuVideoFrameAllocator
    = { 0x69FD9145, 0xEDF3, 0x41B7, { 0xB2, 0xBC, 0x5B, 0x82, 0x28, 0xAC, 0xF9, 0x0F } };

// Makes frames whose pixels are one pooled texture, of pixel formats 13 and 14.
class IVxGpuVideoFrameAllocator : public IUnknown {
public:
    // reserved is not read.
    virtual VxResult AllocateGpuVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation, std::int32_t reserved,
        IVxVideoFrame** out)
        = 0;

protected:
    ~IVxGpuVideoFrameAllocator() = default;
};
