#include "CVxCustomAudioEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxCustomAudioEffectContext_p.h"
#include "CVxCustomAudioEffect_p.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kCustomAudioRegistration("custom_audio_effect",
    VxCreateAudioEffectDescriptor<CVxCustomAudioEffectDesc>,
    VxCreateAudioEffect<CVxCustomAudioEffectDesc, CVxCustomAudioEffect>);

} // namespace

CVxCustomAudioEffectDesc::CVxCustomAudioEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxCustomAudioEffectDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings | VxAudioEffectUsesContext;
}

VxResult CVxCustomAudioEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxCustomAudioEffectContext(this));
    return VxResultSuccess;
}
