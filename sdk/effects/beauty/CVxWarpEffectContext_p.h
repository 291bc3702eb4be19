#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "general warp" keeps from render to render.
class CVxWarpEffectContext : public CVxBaseEffectContext {
public:
    explicit CVxWarpEffectContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
