#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "car motion blur" keeps from render to render.
class CVxCarMotionBlurContext : public CVxBaseEffectContext {
public:
    explicit CVxCarMotionBlurContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
