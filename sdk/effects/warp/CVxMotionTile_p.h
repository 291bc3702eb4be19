#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "motion tile": the input repeated as tiles over a canvas sized in percent of the input, about a
// movable tile centre (full-resolution pixels right and down from the picture's middle), repeated or
// mirrored at the tile edges, with every other column (or row) of tiles moved by a phase.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMotionTile : public CVxSinglePassGpuEffect {
public:
    CVxMotionTile();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
