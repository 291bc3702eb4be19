#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "storyboard" keeps from render to render.
class CVxStoryboardEffectContext : public CVxBaseEffectContext {
public:
    explicit CVxStoryboardEffectContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
