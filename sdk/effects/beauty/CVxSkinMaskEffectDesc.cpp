#include "CVxSkinMaskEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSkinMaskRegistration(
    "skin mask", VxCreateVideoEffectDescriptor<CVxSkinMaskEffectDesc>, nullptr);

} // namespace

CVxSkinMaskEffectDesc::CVxSkinMaskEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSkinMaskEffectDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}
