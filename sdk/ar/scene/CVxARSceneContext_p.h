#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "ar scene" keeps from render to render.
class CVxARSceneContext : public CVxBaseEffectContext {
public:
    explicit CVxARSceneContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
