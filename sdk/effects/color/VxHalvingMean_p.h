#pragma once

#include "CQelSampler.h"
#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

class IVxVideoFrameAllocator;
class IVxVideoEffectResourceManager;

// The frame's mean colour as a 1 x 1 frame, found on the GPU by halving it (each side at least one
// pixel) level by level with the shared copy program through the linear sampler. Levels are RGBA16F
// when the frame is half-float, else RGBA8, with the frame's pixel aspect ratio and proxy scale.
// A 1 x 1 frame is its own mean. Null when a level cannot be allocated or drawn.
CVxComPtr<IVxVideoFrame> VxHalvingMean(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, CQelSampler* linearSampler);
