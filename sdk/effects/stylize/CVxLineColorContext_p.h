#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "line color" keeps from render to render.
class CVxLineColorContext : public CVxBaseEffectContext {
public:
    explicit CVxLineColorContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
