#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "VxResult.h"

class IVxVideoEffectResourceManager;

// A frame of the manager's GPU frame allocator for one step of an effect; the allocator's answer
// (or VxResultFailure when it gives no frame) when there is none.
VxResult VxAllocateTemporaryFrame(IVxVideoEffectResourceManager* manager, int pixelFormat,
    const SVxImagePosition& position, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale,
    int displayRotation, CVxComPtr<IVxVideoFrame>* out);

// The same geometry as the frame (display rotation 0 unless keepRotation).
VxResult VxAllocateFrameLike(
    IVxVideoEffectResourceManager* manager, IVxVideoFrame* like, bool keepRotation, CVxComPtr<IVxVideoFrame>* out);

// The frame's texture made transparent black, for an output that nothing else can be drawn into.
void VxClearGpuFrame(IVxVideoFrame* frame);
