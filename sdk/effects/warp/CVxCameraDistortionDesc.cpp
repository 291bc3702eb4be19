#include "CVxCameraDistortionDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxCameraDistortion_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kCameraDistortionRegistration(
    "camera distortion", VxCreateVideoEffectDescriptor<CVxCameraDistortionDesc>,
    VxCreateVideoEffect<CVxCameraDistortionDesc, CVxCameraDistortion>);

} // namespace

CVxCameraDistortionDesc::CVxCameraDistortionDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxCameraDistortionDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxCameraDistortionDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.5, 0.0, 1.0);
    DeclareStringParam(200, 0, "mirror");
    DeclareFloatParam(300, 0.0, -1.0, 1.0);
    DeclareFloatParam(400, 0.0, -1.0, 1.0);
    DeclareFloatParam(500, 1.0, -1.0, 1.0);
    DeclareFloatParam(600, 1.0, -1.0, 1.0);
    DeclareFloatParam(700, 1.0, -1.0, 1.0);
    DeclareFloatParam(800, 1.0, -1.0, 1.0);
    DeclareFloatParam(900, 1.0, -1.0, 1.0);
    DeclareFloatParam(1000, 1.0, -1.0, 1.0);
}
