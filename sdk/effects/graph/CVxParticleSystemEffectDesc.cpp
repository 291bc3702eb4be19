#include "CVxParticleSystemEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxParticleSystemContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kParticleSystemRegistration(
    "particle", VxCreateVideoEffectDescriptor<CVxParticleSystemEffectDesc>, nullptr);

} // namespace

CVxParticleSystemEffectDesc::CVxParticleSystemEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxParticleSystemEffectDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext;
}

VxResult CVxParticleSystemEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxParticleSystemContext(this));
    return VxResultSuccess;
}

void CVxParticleSystemEffectDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(110, 1, CVxString());
    DeclareStringParam(120, 2, CVxString());
    DeclareFloatParam(130, 0.0, 0.0, 2.0);
}
