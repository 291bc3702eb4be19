#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "distortion correction": lens distortion removed with the radial-tangential model. Every output
// pixel is un-projected through the new camera matrix, distorted by the coefficients (k1, k2, p1,
// p2, k3) and projected through the camera matrix, in the pixel grid of the size the matrices were
// given for. Lists too short for a matrix (nine numbers) or the coefficients (five) pass the input
// through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxDistortionCorrection : public CVxSinglePassGpuEffect {
public:
    CVxDistortionCorrection();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
