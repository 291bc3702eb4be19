#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "segmentation background fill" keeps from render to render.
class CVxSegmentationBackgroundFillContext : public CVxBaseEffectContext {
public:
    explicit CVxSegmentationBackgroundFillContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
