#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "custom avatar" keeps from render to render.
class CVxCustomAvatarContext : public CVxBaseEffectContext {
public:
    explicit CVxCustomAvatarContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
