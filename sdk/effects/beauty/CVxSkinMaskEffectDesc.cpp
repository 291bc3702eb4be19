#include "CVxSkinMaskEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSkinMaskEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSkinMaskRegistration(
    "skin mask", VxCreateVideoEffectDescriptor<CVxSkinMaskEffectDesc>,
    VxCreateVideoEffect<CVxSkinMaskEffectDesc, CVxSkinMaskEffect>);

} // namespace

CVxSkinMaskEffectDesc::CVxSkinMaskEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSkinMaskEffectDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}
