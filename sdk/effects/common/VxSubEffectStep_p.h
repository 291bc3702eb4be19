#pragma once

#include "CVxLightUnknown.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"

#include <functional>

class IVxVideoEffectResourceManager;

// One step of a multi-pass effect run by a sub-effect: fresh settings of the sub-effect changed by
// set, rendered from the source into the target. False when the sub-effect, its settings, the
// target or the render fails.
bool VxRenderSubEffectStep(IVxVideoEffect* step, IVxVideoFrame* source, IVxVideoFrame* target,
    const std::function<void(IVxEffectSettings*)>& set);
// The same into a new intermediate frame like the output (VxAllocateIntermediateFrame), kept in
// target; false also when no frame can be allocated.
bool VxRenderSubEffectStepIntoNewFrame(IVxVideoEffect* step, IVxVideoEffectResourceManager* manager,
    IVxVideoFrame* source, IVxVideoFrame* output, const std::function<void(IVxEffectSettings*)>& set,
    CVxComPtr<IVxVideoFrame>* target);
// The same, except that a sub-effect that would pass the source through draws nothing: the target
// then holds the source itself, so that no pass copies a frame unchanged.
bool VxRenderSubEffectStepUnlessPassThrough(IVxVideoEffect* step, IVxVideoEffectResourceManager* manager,
    IVxVideoFrame* source, IVxVideoFrame* output, const std::function<void(IVxEffectSettings*)>& set,
    CVxComPtr<IVxVideoFrame>* target);
