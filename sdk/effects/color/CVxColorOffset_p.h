#pragma once

#include "CVxSinglePassGpuEffect_p.h"

// "color offset": every pixel's chroma shifted by the chroma of one colour and its brightness
// scaled by that colour's, in Y'UV (menu 0) or HSV (menu 1).
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxColorOffset : public CVxSinglePassGpuEffect {
public:
    CVxColorOffset();

protected:
    // The colour's alpha alone switches the effect on.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    std::size_t StageFor(IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};

// The offset of the colour in the space: (Y, U, V) for Y'UV, (value, saturation cos hue,
// saturation sin hue) for HSV.
void VxColorOffsetVector(const float rgb[3], std::uint32_t space, float offset[3]);
