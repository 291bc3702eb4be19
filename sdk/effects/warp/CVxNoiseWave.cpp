/*
 * Shifts rows sideways through a single shader pass and widens the output to make room.
 * GetOutputGeometry and WriteUniforms read the same two amplitudes, so the margin stays in step
 * with the shift that the shader is given.
 */
#include "CVxNoiseWave_p.h"

#include "IVxEffectSettings.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxRectF.h"
#include "VxWarpTime_p.h"

namespace {

constexpr std::int32_t kNoiseWaveUniformBytes = 20;

} // namespace

CVxNoiseWave::CVxNoiseWave()
    : CVxSinglePassGpuEffect("NoiseWave.frag.zvc", kNoiseWaveUniformBytes, VxResultFailure)
{
}

VxResult CVxNoiseWave::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    // Sine and jitter can push the same way, so their amplitudes add up. The defaults give 0.01 +
    // 0.01 = 0.02 of the width, 38.4 pixels on each side of a 1920 pixel picture.
    const float reach = float(settings->GetFloatParam(200)) + float(settings->GetFloatParam(300));
    const auto widen = [reach](const SVxInputGeometry& input, SVxRectF& grown) {
        const float margin = float(input.imagePosition.width) * reach * float(input.proxyScale.den)
            / float(input.proxyScale.num);
        // Rows move only sideways, so top and bottom keep their place.
        VxOffsetRectF(input.displayRect, -margin, margin, 0, 0, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, widen))
        return VxResultSuccess;
    return CVxSinglePassGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

SVxInputSampling CVxNoiseWave::InputSampling(IVxVideoFrame*, IVxEffectSettings*)
{
    // Clamping stops a shifted row from wrapping round to the opposite edge.
    return { QelFilterLinear, QelWrapClampToEdge, QelWrapClampToEdge };
}

void CVxNoiseWave::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    // The five floats fill the 20-byte block in the order of the shader's fields, which is not the
    // order of the ids.
    writer.WriteFloat(VxWarpAnimationTime(settings));
    writer.WriteFloat(float(settings->GetFloatParam(300)));
    writer.WriteFloat(float(settings->GetFloatParam(100)));
    writer.WriteFloat(float(settings->GetFloatParam(200)));
    writer.WriteFloat(float(settings->GetFloatParam(400)));
}
