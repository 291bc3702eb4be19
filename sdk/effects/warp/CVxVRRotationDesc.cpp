#include "CVxVRRotationDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxVRRotation_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kVRRotationRegistration(
    "vr rotation", VxCreateVideoEffectDescriptor<CVxVRRotationDesc>,
    VxCreateVideoEffect<CVxVRRotationDesc, CVxVRRotation>);

} // namespace

CVxVRRotationDesc::CVxVRRotationDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxVRRotationDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectNoResourceManager;
}

void CVxVRRotationDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(200, 0.0, -3600000.0, 3600000.0);
}
