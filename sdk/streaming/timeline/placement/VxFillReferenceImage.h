#pragma once

#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"

class CVxSourceVideoFrameDesc;
class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;

// Renders frame into a reference image of desc's reference size, at a proxy scale that keeps it
// no larger than what geometry shows (at most 3840 x 2160): resized, over the reference fill
// colour, or over a blurred copy of itself, by desc's reference fill mode. True when out got the
// image, with one reference. Runs on the thread that owns manager and its GPU context.
bool VxFillReferenceImage(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, IVxVideoFrame** out, CVxSourceVideoFrameDesc* desc,
    const SVxVideoResolution& geometry, bool quality);
