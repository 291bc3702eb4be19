#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "water ripple" in its heart-river look: six ripples spreading over the picture that die out 2.88
// seconds after render time 0, their refraction moving the picture and their heights shading it.
// The output is 1.36 times the input's width and height about the same centre.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxWaterRipple : public CVxSinglePassGpuEffect {
public:
    CVxWaterRipple();

protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
