#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"

class IVxVideoEffectResourceManager;

// Input 0 times the red channel of the mask, into the output, through the "set alpha" sub-effect
// at its defaults; false without the sub-effect.
bool VxApplyMaskAsAlpha(IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag,
    IVxVideoFrame* input, IVxVideoFrame* mask, IVxVideoFrame* output);
