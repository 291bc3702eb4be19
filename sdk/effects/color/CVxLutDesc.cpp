#include "CVxLutDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxLut_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kLutRegistration(
    "lut", VxCreateVideoEffectDescriptor<CVxLutDesc>, VxCreateVideoEffect<CVxLutDesc, CVxLut>);

} // namespace

CVxLutDesc::CVxLutDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLutDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

void CVxLutDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareFloatParam(200, 1.0, 0.0, 4.0);
}
