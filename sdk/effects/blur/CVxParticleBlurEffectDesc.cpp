#include "CVxParticleBlurEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxParticleBlurEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kParticleBlurRegistration(
    "particle blur", VxCreateVideoEffectDescriptor<CVxParticleBlurEffectDesc>,
    VxCreateVideoEffect<CVxParticleBlurEffectDesc, CVxParticleBlurEffect>);

} // namespace

CVxParticleBlurEffectDesc::CVxParticleBlurEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxParticleBlurEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxParticleBlurEffectDesc::DeclareParams()
{
    DeclareFloatParam(100, 50.0, 0.0, 100.0);
    DeclareFloatParam(200, 45.0, 0.0, 360.0);
}
