#pragma once

#include "CQelSampler.h"
#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

#include <array>
#include <cstdint>

class IVxVideoFrameAllocator;
class IVxVideoEffectResourceManager;

// The frame's mean colour as a 1 x 1 frame, found on the GPU by halving it (each side at least one
// pixel) level by level with the shared copy program through the linear sampler. Levels are RGBA16F
// when the frame is half-float, else RGBA8, with the frame's pixel aspect ratio and proxy scale.
// A 1 x 1 frame is its own mean. Null when a level cannot be allocated or drawn.
CVxComPtr<IVxVideoFrame> VxHalvingMean(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, CQelSampler* linearSampler);

// The frame's mean colour as 8-bit RGBA read back to the host (values as the frame stores them,
// premultiplied), through the manager's GPU frame allocator. False when it cannot be found or read.
bool VxReadMeanColour(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager, CQelSampler* linearSampler,
    std::array<std::uint8_t, 4>* rgba);
