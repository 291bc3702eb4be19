#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "shape" keeps from render to render.
class CVxShapeContext : public CVxBaseEffectContext {
public:
    explicit CVxShapeContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
