#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "particle" keeps from render to render.
class CVxParticleSystemContext : public CVxBaseEffectContext {
public:
    explicit CVxParticleSystemContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
