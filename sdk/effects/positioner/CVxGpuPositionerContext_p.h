#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "gpu_positioner" keeps from render to render.
class CVxGpuPositionerContext : public CVxBaseEffectContext {
public:
    explicit CVxGpuPositionerContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
