/*
 * Draws the vignette as a single pass, turning four parameters into one uniform block. A degree of
 * practically 0 is passed through, so WriteUniforms normally sees a vignette that has some width.
 */
#include "CVxVignetteEffect_p.h"

#include "IVxEffectSettings.h"
#include "VxSdrWhiteGain_p.h"

#include <cmath>

namespace {

// The std140 layout of the writes below: vec3 at 0, float at 12, vec2 at 16, float at 24, which
// ends at 28.
constexpr std::int32_t kVignetteUniformBytes = 28;
// From the centre to a corner in texture units.
constexpr float kCornerDistance = 0.7071f;

} // namespace

CVxVignetteEffect::CVxVignetteEffect()
    : CVxSinglePassGpuEffect("Vignette.frag.zvc", kVignetteUniformBytes, VxResultFailure)
{
}

bool CVxVignetteEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return std::fabs(float(settings->GetFloatParam(100))) <= 1e-5f;
}

void CVxVignetteEffect::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const float degree = float(settings->GetFloatParam(100));
    float color[4];
    settings->GetColorParam(110, color);
    const float gain = VxSdrWhiteGain(output, settings);
    const float rgb[3] = { color[0] * gain, color[1] * gain, color[2] * gain };
    const float alpha[2] = { float(settings->GetFloatParam(120)), float(settings->GetFloatParam(130)) };
    writer.WriteVec3(rgb);
    // Start and width add up to the corner distance: degree 0.25 starts at 0.530 and spans 0.177.
    writer.WriteFloat((1.0f - degree) * kCornerDistance);
    writer.WriteVec2(alpha);
    writer.WriteFloat(degree * kCornerDistance);
}
