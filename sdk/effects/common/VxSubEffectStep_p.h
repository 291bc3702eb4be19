#pragma once

#include "CVxLightUnknown.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"

#include <functional>

// One step of a multi-pass effect run by a sub-effect: fresh settings of the sub-effect changed by
// set, rendered from the source into the target. False when the sub-effect, its settings, the
// target or the render fails.
bool VxRenderSubEffectStep(IVxVideoEffect* step, IVxVideoFrame* source, IVxVideoFrame* target,
    const std::function<void(IVxEffectSettings*)>& set);
