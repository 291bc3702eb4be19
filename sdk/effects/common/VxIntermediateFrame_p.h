#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

class IVxVideoEffectResourceManager;

// The frame's image position (zero when it has none).
SVxImagePosition VxFramePosition(IVxVideoFrame* frame);

// A frame of the manager's GPU frame allocator for one render, like the output in pixel format,
// image position, pixel aspect ratio and proxy scale, without rotation. The allocator's failure (or
// VxResultFailure when it answers no frame) leaves frame empty.
VxResult VxAllocateIntermediateFrame(
    IVxVideoEffectResourceManager* manager, IVxVideoFrame* output, CVxComPtr<IVxVideoFrame>* frame);
// The same at half the output's width and height (rounded up), its proxy scale kept so that
// effects that match their frames' scales take it: for wide, smooth steps such as large blurs,
// whose result loses nothing at half size once the caller halves their reach.
VxResult VxAllocateHalfSizeFrame(
    IVxVideoEffectResourceManager* manager, IVxVideoFrame* output, CVxComPtr<IVxVideoFrame>* frame);
// The same for a frame of its own pixel format and geometry.
VxResult VxAllocateGpuFrame(IVxVideoEffectResourceManager* manager, int pixelFormat, const SVxImagePosition& position,
    const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, CVxComPtr<IVxVideoFrame>* frame);
// Another reference to a frame the caller holds, for code that handles its own and new frames
// alike.
inline CVxComPtr<IVxVideoFrame> VxHeldFrame(IVxVideoFrame* frame)
{
    if (frame)
        frame->AddRef();
    return CVxComPtr<IVxVideoFrame>(frame);
}
