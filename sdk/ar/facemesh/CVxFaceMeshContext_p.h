#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "face mesh internal" and "face mesh external" keeps from render to render.
class CVxFaceMeshContext : public CVxBaseEffectContext {
public:
    explicit CVxFaceMeshContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
