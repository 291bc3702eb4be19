#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "vr rotation": an equirectangular panorama turned about the vertical axis (angle X) and the
// horizontal one (angle Y): each output pixel's direction on the sphere is rotated and looked up
// again. The seam repeats where the device can repeat textures of any size.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxVRRotation : public CVxSinglePassGpuEffect {
public:
    CVxVRRotation();

protected:
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
