#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"

class IVxVideoEffectResourceManager;

// The effect's sub-effect of that name: the one attached to it, else a new built-in effect made on
// the resource manager, which is attached for the next call. Null when neither exists.
CVxComPtr<IVxVideoEffect> VxBuiltinSubEffect(
    IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag, const char* name);

// The input blurred into the output by the effect's "gaussian blur" sub-effect (made as above) at the
// radius; VxResultFailure without the blur or its settings, else the blur's answer.
VxResult VxRenderGaussianBlur(IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag,
    IVxVideoFrame* input, IVxVideoFrame* output, double radius);
