#include "CVxMidTonesDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMidTones_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMidTonesRegistration(
    "midtones", VxCreateVideoEffectDescriptor<CVxMidTonesDesc>, VxCreateVideoEffect<CVxMidTonesDesc, CVxMidTones>);

} // namespace

CVxMidTonesDesc::CVxMidTonesDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMidTonesDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxMidTonesDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
    DeclareFloatParam(200, 0.0, 0.0, 1.0);
    DeclareFloatParam(300, 0.0, 0.0, 1.0);
    DeclareBooleanParam(400, 0);
}
