#pragma once

#include "CVxLightUnknown.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxImagePosition.h"

// Shared steps of the placement routines, on the thread that owns the resource manager.

// The shape of a frame the routines allocate.
struct SVxPlacementTarget {
    int pixelFormat;
    SVxImagePosition position;
    SVxRational pixelAspectRatio;
    SVxRational proxyScale;
};

void VxHandOutFrame(IVxVideoFrame* frame, IVxVideoFrame** out);
// Null when the manager has no such effect.
CVxComPtr<IVxVideoEffect> VxInternalEffect(
    IVxVideoEffectResourceManager* manager, VxResult (IVxVideoEffectResourceManager::*getter)(IVxVideoEffect**));
// Null when the effect makes none.
CVxComPtr<IVxEffectSettings> VxFreshSettings(IVxVideoEffect* effect);
CVxComPtr<IVxVideoFrame> VxAllocateTarget(IVxVideoFrameAllocator* allocator, const SVxPlacementTarget& target);

// Stretches frame over output by the resizer, filling it; false when that fails.
bool VxStretchInto(
    IVxVideoFrame* frame, IVxVideoFrame* output, std::int32_t resizerFlags, IVxVideoEffectResourceManager* manager);

// Stretches frame over a new target by the resizer, blurs that by strength and composes
// foreground over it. out gets the composed frame, or stays untouched when any step fails.
void VxComposeOverBlur(IVxVideoFrame* frame, IVxVideoFrame* foreground, const SVxPlacementTarget& target,
    std::int32_t resizerFlags, float strength, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, IVxVideoFrame** out);
