#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "line painting" keeps from render to render.
class CVxLinePaintingContext : public CVxBaseEffectContext {
public:
    explicit CVxLinePaintingContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
