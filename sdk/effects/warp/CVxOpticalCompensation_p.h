#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "optical compensation": a picture mapped between a flat (tangent-plane) view and an angular
// (fisheye-like) one for a field of view, forwards or inverted, on each axis that is enabled. A
// field of view within 0.00001 of 0 passes the input through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxOpticalCompensation : public CVxSinglePassGpuEffect {
public:
    CVxOpticalCompensation();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
