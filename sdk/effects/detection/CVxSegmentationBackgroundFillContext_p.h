#pragma once

#include "CVxSegmentationContext_p.h"

// The state that one use of "segmentation background fill" keeps: like "segmentation"'s, under
// its own identifier; the fill hands the frame on to its "segmentation" sub-effect.
class CVxSegmentationBackgroundFillContext : public CVxSegmentationContext {
public:
    explicit CVxSegmentationBackgroundFillContext(IVxEffectDescriptor* descriptor)
        : CVxSegmentationContext(descriptor, IID_IVxSegmentationBackgroundFillDetectionData)
    {
    }
};
