#include "CVxFillColor_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "VxHalvingMean_p.h"
#include "VxPixelFormat.h"
#include "VxSdrWhiteGain_p.h"

#include <cmath>

namespace {

constexpr std::int32_t kFillUniformBytes = 24;

} // namespace

CVxFillColor::CVxFillColor()
    : CVxSinglePassGpuEffect("FillColor.frag.zvc", kFillUniformBytes, VxResultFailure)
{
}

bool CVxFillColor::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    float color[4];
    settings->GetColorParam(100, color);
    return std::fabs(color[3]) <= 1e-5f && std::fabs(settings->GetFloatParam(700)) <= 1e-12;
}

VxResult CVxFillColor::InitGpuObjects(CQelContext& context)
{
    const VxResult result = CVxSinglePassGpuEffect::InitGpuObjects(context);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    return result;
}

void CVxFillColor::ReleaseRenderer()
{
    CVxSinglePassGpuEffect::ReleaseRenderer();
    m_linearSampler.reset();
}

float CVxFillColor::MeanLumaFactor(IVxVideoFrame* input)
{
    std::array<std::uint8_t, 4> rgba {};
    if (!VxReadMeanColour(input, resourceManager(), m_linearSampler.get(), &rgba))
        return 1.0f;
    const float luma = (0.2126f * rgba[0] + 0.7152f * rgba[1] + 0.0722f * rgba[2]) / 255.0f;
    // A black frame has no luma to scale to; it keeps its own.
    return luma > 0 ? 1.0f / luma : 1.0f;
}

void CVxFillColor::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    float fill[4];
    settings->GetColorParam(100, fill);
    if (std::fabs(fill[3]) <= 1e-5f) {
        for (int c = 0; c < 4; ++c)
            fill[c] = float(settings->GetFloatParam(400 + 100 * c));
    }
    const float y = 0.2126f * fill[0] + 0.7152f * fill[1] + 0.0722f * fill[2];
    const float u = -0.09991f * fill[0] - 0.33609f * fill[1] + 0.436f * fill[2];
    const float v = 0.615f * fill[0] - 0.55861f * fill[1] - 0.05639f * fill[2];
    const bool ignoreTexture = settings->GetBooleanParam(300);
    float filled[3] = { 1.0f, u, v };
    if (ignoreTexture) {
        filled[0] = fill[0];
        filled[1] = fill[1];
        filled[2] = fill[2];
    } else if (settings->GetBooleanParam(200)) {
        filled[0] = y * MeanLumaFactor(input);
    }
    const float gain = VxSdrWhiteGain(output, settings);
    for (float& component : filled)
        component *= gain;
    writer.WriteVec3(filled);
    writer.WriteFloat(fill[3]);
    writer.WriteFloat(ignoreTexture ? 1.0f : 0.0f);
    writer.WriteFloat(settings->GetBooleanParam(800) ? 1.0f : 0.0f);
}
