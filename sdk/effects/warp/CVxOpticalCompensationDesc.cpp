#include "CVxOpticalCompensationDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxOpticalCompensation_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kOpticalCompensationRegistration(
    "optical compensation", VxCreateVideoEffectDescriptor<CVxOpticalCompensationDesc>,
    VxCreateVideoEffect<CVxOpticalCompensationDesc, CVxOpticalCompensation>);

} // namespace

CVxOpticalCompensationDesc::CVxOpticalCompensationDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxOpticalCompensationDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxOpticalCompensationDesc::DeclareParams()
{
    DeclareFloatParam(100, 45.0, 0.0, 180.0);
    DeclareBooleanParam(200, 0);
    DeclareStringParam(300, 0, "x");
    DeclareStringParam(400, 0, "mirror");
    DeclareBooleanParam(500, 1);
    DeclareBooleanParam(600, 1);
    DeclareFloatParam(700, 0.0, -1.0, 1.0);
    DeclareFloatParam(800, 0.0, -1.0, 1.0);
    DeclareStringParam(900, 0, "default");
}
