#include "CVxVRRotation_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxSphereRotation_p.h"
#include "VxWarpWrap_p.h"

namespace {

constexpr std::int32_t kVRRotationUniformBytes = 48;

} // namespace

CVxVRRotation::CVxVRRotation()
    : CVxSinglePassGpuEffect("VRRotation.frag.zvc", kVRRotationUniformBytes, VxResultFailure)
{
}

SVxInputSampling CVxVRRotation::InputSampling(IVxVideoFrame*, IVxEffectSettings*)
{
    return { QelFilterLinear, VxSupportedWrap(QelWrapRepeat), QelWrapClampToEdge };
}

void CVxVRRotation::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame*, IVxEffectSettings* settings)
{
    // An upload's rows run the other way, so the same pitch on screen is the opposite turn in it.
    const bool rendered = input->GetTexture() && input->GetTexture()->IsFlipped() == 1;
    const VxMatrix3 rotation = VxSphereRotation(
        float(settings->GetFloatParam(100)), float(settings->GetFloatParam(200)), rendered ? 1.0f : -1.0f);
    writer.WriteMat3(rotation.data());
}
