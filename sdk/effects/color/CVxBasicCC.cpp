/*
 * Renders a colour correction in one pass, with either a plain shader fed by the master group or a
 * tone shader fed by all four groups. Boolean parameter 6000 makes that choice; StageFor,
 * WriteUniforms and AddBindings each read it and must agree, or a shader would get the other one's
 * data. Settings are read through paramId and member, combined by gains, offsets and balance, and
 * written as std140 uniforms. The tone-weight texture and its sampler are held from InitGpuObjects
 * to ReleaseRenderer.
 */
#include "CVxBasicCC_p.h"

#include "IVxEffectSettings.h"
#include "VxToneWeightTexture_p.h"
#include "VxcHsv.h"

#include <cmath>

namespace {

// These sizes follow from what WriteUniforms writes. Plain: two pairs of vec3 and float at 16
// bytes each and a vec2 make 40. Tone: four vec4s take 64, then eight vec3s start 16 bytes apart
// and the last ends after 12, which makes 188.
constexpr std::int32_t kPlainUniformBytes = 40;
constexpr std::int32_t kToneUniformBytes = 188;
constexpr std::int32_t kToneModeParam = 6000;
constexpr std::uint32_t kToneWeightTexels = 128;

// The first parameter id of each group, and each member's offset from it. The shadows group's blue
// gain sits at 2200, not 2000.
enum EGroup { Master, Shadows, Midtones, Highlights };
constexpr std::int32_t kGroupBase[] = { 100, 1300, 2700, 3900 };
enum EMember {
    Saturation,
    Contrast,
    BalanceHue,
    BalanceStrength,
    GainMaster,
    GainRed,
    GainGreen,
    GainBlue,
    OffsetMaster,
    OffsetRed,
    OffsetGreen,
    OffsetBlue,
    MemberCount
};

std::int32_t paramId(EGroup group, EMember member)
{
    // The shadows' red offset is member 9, so its id is 2200 + 100 * (9 - 7) = 2400.
    if (group == Shadows && member >= GainBlue)
        return 2200 + 100 * (member - GainBlue);
    return kGroupBase[group] + 100 * member;
}

float member(IVxEffectSettings* settings, EGroup group, EMember which)
{
    return float(settings->GetFloatParam(paramId(group, which)));
}

void gains(IVxEffectSettings* settings, EGroup group, float rgb[3])
{
    const float master = member(settings, group, GainMaster);
    // The cast relies on red, green and blue following each other in EMember, here and in offsets.
    for (int c = 0; c < 3; ++c)
        rgb[c] = master * member(settings, group, EMember(GainRed + c));
}

void offsets(IVxEffectSettings* settings, EGroup group, float rgb[3])
{
    const float master = member(settings, group, OffsetMaster);
    for (int c = 0; c < 3; ++c)
        rgb[c] = master + member(settings, group, EMember(OffsetRed + c));
}

void balance(IVxEffectSettings* settings, EGroup group, float uv[2])
{
    VxBalanceShift(member(settings, group, BalanceHue), member(settings, group, BalanceStrength), uv);
}

} // namespace

void VxBalanceShift(float hue, float strength, float uv[2])
{
    float r = 0;
    float g = 0;
    float b = 0;
    VxcHsvToRgb(hue, 1.0f, 1.0f, &r, &g, &b);
    // Taking the luma away leaves only the colour difference. Hue 0 is pure red, so y is 0.2126
    // and strength 1 gives a shift of about (-0.10, 0.615).
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    uv[0] = (b - y) * 0.46993f * strength;
    uv[1] = (r - y) * 0.78105f * strength;
}

CVxBasicCC::CVxBasicCC()
    : CVxSinglePassGpuEffect(
        { { "BasicCC.frag.zvc", kPlainUniformBytes }, { "BasicToneCC.frag.zvc", kToneUniformBytes } },
        VxResultFailure)
{
}

bool CVxBasicCC::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    if (settings->GetBooleanParam(kToneModeParam))
        return false;
    for (EGroup group : { Master, Shadows, Midtones, Highlights }) {
        for (int m = 0; m < MemberCount; ++m) {
            if (m == BalanceHue)
                continue;
            // Offsets and the balance shift are added, so they rest at 0; saturation, contrast and
            // the gains rest at 1. The comparison relies on the offsets being the last members of
            // EMember.
            const bool neutralAtZero = m == BalanceStrength || m >= OffsetMaster;
            const float neutral = neutralAtZero ? 0.0f : 1.0f;
            if (std::fabs(member(settings, group, EMember(m)) - neutral) > 1e-5f)
                return false;
        }
    }
    return true;
}

VxResult CVxBasicCC::InitGpuObjects(CQelContext& context)
{
    const VxResult result = CVxSinglePassGpuEffect::InitGpuObjects(context);
    m_toneWeightSampler = VxTakeClampSampler(1, QelFilterNearest);
    m_toneWeights = CreateToneWeightTexture(kToneWeightTexels, 0.2f, 0.2f);
    return result;
}

void CVxBasicCC::ReleaseRenderer()
{
    CVxSinglePassGpuEffect::ReleaseRenderer();
    m_toneWeightSampler.reset();
    m_toneWeights.reset();
}

std::size_t CVxBasicCC::StageFor(IVxEffectSettings* settings)
{
    // The result is an index into the shader list given to the constructor, so the order of that
    // list matters.
    return settings->GetBooleanParam(kToneModeParam) ? 1 : 0;
}

void CVxBasicCC::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    float rgb[3];
    float uv[2];
    if (!settings->GetBooleanParam(kToneModeParam)) {
        gains(settings, Master, rgb);
        writer.WriteVec3(rgb);
        writer.WriteFloat(member(settings, Master, Saturation));
        offsets(settings, Master, rgb);
        writer.WriteVec3(rgb);
        writer.WriteFloat(member(settings, Master, Contrast));
        balance(settings, Master, uv);
        writer.WriteVec2(uv);
        return;
    }
    // Component i of each vec4 belongs to kOrder[i], and the vec3 loops below keep the same order.
    // Master therefore comes last here, although it is first in EGroup.
    constexpr EGroup kOrder[] = { Shadows, Midtones, Highlights, Master };
    float saturation[4];
    float contrast[4];
    float u[4];
    float v[4];
    for (int i = 0; i < 4; ++i) {
        saturation[i] = member(settings, kOrder[i], Saturation);
        contrast[i] = member(settings, kOrder[i], Contrast);
        balance(settings, kOrder[i], uv);
        u[i] = uv[0];
        v[i] = uv[1];
    }
    writer.WriteVec4(saturation);
    writer.WriteVec4(contrast);
    writer.WriteVec4(u);
    writer.WriteVec4(v);
    for (EGroup group : kOrder) {
        gains(settings, group, rgb);
        writer.WriteVec3(rgb);
    }
    for (EGroup group : kOrder) {
        offsets(settings, group, rgb);
        writer.WriteVec3(rgb);
    }
}

void CVxBasicCC::AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings* settings)
{
    if (settings->GetBooleanParam(kToneModeParam)) {
        bindings.push_back(SQelResourceBinding::SampledTexture(
            2, QelStageMaskFragment, m_toneWeights.get(), m_toneWeightSampler.get()));
    }
}
