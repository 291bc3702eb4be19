#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "midtones": a premultiplied white mask of the pixels whose straight Rec. 601 luma lies in the
// band from "Gray Min" to "Gray Max" (both ends in, widened by the tolerance), optionally
// inverted, weighted by the pixel's alpha. A band whose minimum lies above its maximum passes the
// input through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMidTones : public CVxSinglePassGpuEffect {
public:
    CVxMidTones();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
