#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "vignette": a colour laid over the frame's border, its opacity growing from Min Alpha where the
// vignette begins to Max Alpha at the corners (in texture units, an ellipse on frames that are not
// square). Drawn over each pixel's straight colour in one pass, so the output keeps the input's
// alpha exactly and is premultiplied once.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxVignetteEffect : public CVxSinglePassGpuEffect {
public:
    CVxVignetteEffect();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
