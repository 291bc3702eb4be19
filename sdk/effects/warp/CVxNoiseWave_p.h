#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "noise wave": every row of the picture shifted sideways by a travelling sine plus a per-row
// jitter that changes with the render time. The output widens by the largest shift on either side.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxNoiseWave : public CVxSinglePassGpuEffect {
public:
    CVxNoiseWave();

protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
