#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "plugin video fx" keeps from render to render.
class CVxPluginVideoEffectContext : public CVxBaseEffectContext {
public:
    explicit CVxPluginVideoEffectContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
