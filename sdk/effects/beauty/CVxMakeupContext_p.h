#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "makeup" keeps from render to render.
class CVxMakeupContext : public CVxBaseEffectContext {
public:
    explicit CVxMakeupContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
