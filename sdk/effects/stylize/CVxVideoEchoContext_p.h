#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "video echo" keeps from render to render.
class CVxVideoEchoContext : public CVxBaseEffectContext {
public:
    explicit CVxVideoEchoContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
