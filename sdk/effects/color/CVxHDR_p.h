#pragma once

#include "CVxMatrix4x4.h"
#include "CVxSinglePassGpuEffect_p.h"

// "hdr": a frame encoded with the perceptual quantiser ("st2084") or hybrid log-gamma ("hlg")
// brought down to SDR in one pass: linearised, through "Matrix In" into CIE XYZ, its luminance
// mapped onto a display of "Luminance" cd/m2 by a fixed tone curve, through "Matrix Out" into the
// output's primaries and encoded with the sRGB curve. Any other "Type" leaves the input.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxHDR : public CVxSinglePassGpuEffect {
public:
    CVxHDR();

    // BT.2020 linear RGB to XYZ and XYZ to BT.709 linear RGB, both for D65: the matrices without
    // "Matrix In" or "Matrix Out".
    static const CVxMatrix4x4& Bt2020ToXyz();
    static const CVxMatrix4x4& XyzToBt709();
    // The peak luminance a display is taken to have at least, so that the shader's division stays finite.
    static constexpr float kMinimumDisplayLuminance = 0.01f;

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    std::size_t StageFor(IVxEffectSettings* settings) override;
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;
};
