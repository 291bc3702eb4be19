#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "line refiner" keeps from render to render.
class CVxLineRefinerContext : public CVxBaseEffectContext {
public:
    explicit CVxLineRefinerContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
