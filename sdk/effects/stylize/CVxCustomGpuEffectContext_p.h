#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "custom gpu" keeps from render to render.
class CVxCustomGpuEffectContext : public CVxBaseEffectContext {
public:
    explicit CVxCustomGpuEffectContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
