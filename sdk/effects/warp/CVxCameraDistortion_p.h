#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "camera distortion": a radial barrel or pincushion distortion about a chosen centre, with its own
// polynomial in the distance from the centre for x and for y, all scaled by the intensity. An
// intensity within 0.00001 of 0 passes the input through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxCameraDistortion : public CVxSinglePassGpuEffect {
public:
    CVxCameraDistortion();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
