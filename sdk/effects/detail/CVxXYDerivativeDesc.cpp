#include "CVxXYDerivativeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kXYDerivativeRegistration(
    "xy derivative", VxCreateVideoEffectDescriptor<CVxXYDerivativeDesc>, nullptr);

} // namespace

CVxXYDerivativeDesc::CVxXYDerivativeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxXYDerivativeDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}
