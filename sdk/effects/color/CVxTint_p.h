#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "tint": white balance. The picture, taken as lit by a 6500 K black body, is adapted to the white
// of another black-body temperature with the Bradford transform in linear sRGB; the tint slider
// scales the medium-wavelength cone gain. The 8-bit stage works the sRGB transfer out quickly on
// [0, 1]; the half-float one, whose colours leave that range, exactly.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxTint : public CVxSinglePassGpuEffect {
public:
    CVxTint();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
