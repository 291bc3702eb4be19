#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "vortex": the picture swirled about the frame centre, turned by twice the angle at the centre and
// not at all at the radius (both in texture units, so the swirl is an ellipse on frames that are
// not square). Radii above half the frame grow the output so that the turned corners stay in it.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxVortex : public CVxSinglePassGpuEffect {
public:
    CVxVortex();

protected:
    // A radius up to 0.001 moves nothing, whatever the angle.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
