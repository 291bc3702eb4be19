#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "graph renderer" keeps from render to render.
class CVxGraphRendererContext : public CVxBaseEffectContext {
public:
    explicit CVxGraphRendererContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
