#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "skin color" keeps from render to render.
class CVxSkinColorAdjustContext : public CVxBaseEffectContext {
public:
    explicit CVxSkinColorAdjustContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
