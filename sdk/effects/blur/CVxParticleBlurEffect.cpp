#include "CVxParticleBlurEffect_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "VxProxyFactor_p.h"

#include <chrono>

namespace {

constexpr std::int32_t kParticleBlurUniformBytes = 20;

std::int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

float VxParticleBlurSeed(std::int64_t milliseconds)
{
    float seed = float(milliseconds);
    while (seed > 10000.0f)
        seed /= 7.0f;
    return seed;
}

CVxParticleBlurEffect::CVxParticleBlurEffect()
    : CVxParticleBlurEffect(steadyMilliseconds)
{
}

CVxParticleBlurEffect::CVxParticleBlurEffect(MillisecondClock clock)
    : CVxSinglePassGpuEffect("ParticleBlur.frag.zvc", kParticleBlurUniformBytes, VxResultFailure)
    , m_clock(std::move(clock))
{
}

void CVxParticleBlurEffect::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    // The sense of a positive v step follows the input's rows, as the quad that draws it does.
    const float v = input->GetTexture()->IsFlipped() == 1 ? 1.0f : -1.0f;
    const float perPixel[2] = { 1.0f / float(position.width), v / float(position.height) };
    writer.WriteVec2(perPixel);
    writer.WriteFloat(VxParticleBlurSeed(m_clock()));
    writer.WriteFloat(float(settings->GetFloatParam(100)) * VxProxyFactorOf(output));
    writer.WriteFloat(float(settings->GetFloatParam(200)));
}
