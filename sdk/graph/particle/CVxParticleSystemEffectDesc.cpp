/*
 * Describes the effect to the framework: its flags, its four parameters and a fresh context for
 * each CreateContext call, tied to this descriptor.
 */
#include "CVxParticleSystemEffectDesc.h"

#include "CVxParticleSystemContext.h"
#include "SVxEffectInfo.h"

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
    DeclareStringParam(kDescriptionFile, 2, CVxString());
    DeclareStringParam(kDescriptionString, 1, CVxString());
    DeclareStringParam(kResourceDir, 2, CVxString());
    // At a duration of 0 there is no fade: tailOpacity then returns 1.
    DeclareFloatParam(kTailFadingDuration, 0.0, 0.0, 2.0);
}
