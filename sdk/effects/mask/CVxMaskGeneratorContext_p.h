#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "mask generator" keeps from render to render.
class CVxMaskGeneratorContext : public CVxBaseEffectContext {
public:
    explicit CVxMaskGeneratorContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
