#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "line stroking" keeps from render to render.
class CVxLineStrokingContext : public CVxBaseEffectContext {
public:
    explicit CVxLineStrokingContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
