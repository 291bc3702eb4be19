#pragma once

#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"

#include <cstdint>

class CVxSourceVideoFrameDesc;
class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;

// The geometry of a reference image of the reference size: square pixels, shrunk by a proxy scale
// when geometry shows less than that (counting at most 3840 x 2160); the rest of geometry kept.
SVxVideoResolution VxReferenceImageResolution(
    std::int32_t referenceWidth, std::int32_t referenceHeight, const SVxVideoResolution& geometry);

// Renders frame into a reference image of desc's reference size, at a proxy scale that keeps it
// no larger than what geometry shows (at most 3840 x 2160): resized, over the reference fill
// colour, or over a blurred copy of itself, by desc's reference fill mode. True when out got the
// image, with one reference. Runs on the thread that owns manager and its GPU context.
bool VxFillReferenceImage(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, IVxVideoFrame** out, CVxSourceVideoFrameDesc* desc,
    const SVxVideoResolution& geometry, bool quality);
