#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "storyboard3d" keeps from render to render.
class CVxStoryboard3DEffectContext : public CVxBaseEffectContext {
public:
    explicit CVxStoryboard3DEffectContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
