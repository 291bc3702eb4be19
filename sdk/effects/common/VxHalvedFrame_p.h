#pragma once

#include "CVxLightUnknown.h"

class CQelSampler;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The frame averaged down that many times, each time to half its width and height (rounded up):
// drawn through the linear sampler, whose reads half-way between texel pairs average each 2 x 2
// block, into frames of its pixel format, ratios and proxy scale. The frame itself for no halving;
// empty when a frame cannot be made or drawn. For wide, smooth steps such as large blurs, which
// lose nothing at the smaller size once their reach shrinks as much.
CVxComPtr<IVxVideoFrame> VxHalvedFrame(
    IVxVideoEffectResourceManager* manager, IVxVideoFrame* frame, int times, CQelSampler* linearSampler);
