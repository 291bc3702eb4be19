#include "CVxAudioEchoDesc_p.h"

#include "CVxAudioEchoContext_p.h"
#include "CVxAudioEcho_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioEchoRegistration(
    "audio_echo", VxCreateAudioEffectDescriptor<CVxAudioEchoDesc>, VxCreateAudioEffect<CVxAudioEchoDesc, CVxAudioEcho>);

} // namespace

CVxAudioEchoDesc::CVxAudioEchoDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioEchoDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings | VxAudioEffectUsesContext;
}

VxResult CVxAudioEchoDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxAudioEchoContext(this));
    return VxResultSuccess;
}

void CVxAudioEchoDesc::DeclareParams()
{
    DeclareFloatParam(100, 1.0, 0.001, 5.0);
    DeclareFloatParam(200, 0.5, 0.0, 10.0);
}
