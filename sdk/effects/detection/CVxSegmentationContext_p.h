#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "segmentation" keeps from render to render.
class CVxSegmentationContext : public CVxBaseEffectContext {
public:
    explicit CVxSegmentationContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
