#include "CVxColorOffset_p.h"

#include "IVxEffectSettings.h"
#include "VxSdrWhiteGain_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kOffsetUniformBytes = 12;
constexpr std::uint32_t kHsvSpace = 1;

bool fuzzyEqual(float a, float b)
{
    return 100000.0f * std::fabs(a - b) <= std::min(std::fabs(a), std::fabs(b));
}

} // namespace

void VxColorOffsetVector(const float rgb[3], std::uint32_t space, float offset[3])
{
    const float r = rgb[0];
    const float g = rgb[1];
    const float b = rgb[2];
    if (space != kHsvSpace) {
        offset[0] = 0.2126f * r + 0.7152f * g + 0.0722f * b;
        offset[1] = -0.09991f * r - 0.33609f * g + 0.436f * b;
        offset[2] = 0.615f * r - 0.55861f * g - 0.05639f * b;
        return;
    }
    const float high = std::max({ r, g, b });
    const float delta = high - std::min({ r, g, b });
    float hue = 0;
    if (delta != 0.0f) {
        if (fuzzyEqual(high, r))
            hue = 60.0f * std::fmod((g - b) / delta, 6.0f);
        else if (fuzzyEqual(high, g))
            hue = 60.0f * ((b - r) / delta + 2.0f);
        else if (fuzzyEqual(high, b))
            hue = 60.0f * ((r - g) / delta + 4.0f);
    }
    const float saturation = high == 0.0f ? 0.0f : delta / high;
    const float radians = hue * 3.1415927f / 180.0f;
    offset[0] = high;
    offset[1] = saturation * std::cos(radians);
    offset[2] = saturation * std::sin(radians);
}

CVxColorOffset::CVxColorOffset()
    : CVxSinglePassGpuEffect(
        { { "ColorOffset.frag.zvc", kOffsetUniformBytes }, { "HSVColorOffset.frag.zvc", kOffsetUniformBytes } },
        VxResultFailure)
{
}

bool CVxColorOffset::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    float color[4];
    settings->GetColorParam(100, color);
    return std::fabs(color[3]) <= 1e-5f;
}

std::size_t CVxColorOffset::StageFor(IVxEffectSettings* settings)
{
    return settings->GetMenuParam(200) == kHsvSpace ? 1 : 0;
}

void CVxColorOffset::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    float color[4];
    settings->GetColorParam(100, color);
    float offset[3];
    VxColorOffsetVector(color, settings->GetMenuParam(200), offset);
    const float gain = VxSdrWhiteGain(output, settings);
    for (float& component : offset)
        component *= gain;
    writer.WriteVec3(offset);
}
