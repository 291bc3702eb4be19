#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "seg mask smoothing" keeps from render to render.
class CVxSegMaskSmoothingContext : public CVxBaseEffectContext {
public:
    explicit CVxSegMaskSmoothingContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
