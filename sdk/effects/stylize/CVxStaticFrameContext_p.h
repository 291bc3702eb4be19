#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "static frame" keeps from render to render.
class CVxStaticFrameContext : public CVxBaseEffectContext {
public:
    explicit CVxStaticFrameContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
