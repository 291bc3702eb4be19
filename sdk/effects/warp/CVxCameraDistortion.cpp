#include "CVxCameraDistortion_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxLensPassThrough_p.h"
#include "VxWarpWrap_p.h"

namespace {

constexpr std::int32_t kCameraDistortionUniformBytes = 48;

} // namespace

CVxCameraDistortion::CVxCameraDistortion()
    : CVxSinglePassGpuEffect("CameraDistortion.frag.zvc", kCameraDistortionUniformBytes, VxResultFailure)
{
}

bool CVxCameraDistortion::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return VxLensStrengthVanishes(settings);
}

SVxInputSampling CVxCameraDistortion::InputSampling(IVxVideoFrame*, IVxEffectSettings* settings)
{
    const std::int32_t wrap = VxSupportedWrap(VxWrapByName(settings->GetStringParam(200), QelWrapMirroredRepeat));
    return { QelFilterLinear, wrap, wrap };
}

void CVxCameraDistortion::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame*, IVxEffectSettings* settings)
{
    const float intensity = float(settings->GetFloatParam(100));
    const float center[2] = { (float(settings->GetFloatParam(300)) + 1) * 0.5f,
        (float(settings->GetFloatParam(400)) + 1) * 0.5f };
    float kx[3];
    float ky[3];
    for (int i = 0; i < 3; ++i) {
        kx[i] = intensity * float(settings->GetFloatParam(500 + 100 * i));
        ky[i] = intensity * float(settings->GetFloatParam(800 + 100 * i));
    }
    const bool rendered = input->GetTexture() && input->GetTexture()->IsFlipped() == 1;
    writer.WriteVec2(center);
    writer.WriteVec3(kx);
    writer.WriteVec3(ky);
    writer.WriteFloat(rendered ? 0.0f : 1.0f);
}
