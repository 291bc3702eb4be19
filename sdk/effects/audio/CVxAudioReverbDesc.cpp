#include "CVxAudioReverbDesc_p.h"

#include "CVxAudioReverbContext_p.h"
#include "CVxAudioReverb_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioReverbRegistration("audio_reverb",
    VxCreateAudioEffectDescriptor<CVxAudioReverbDesc>, VxCreateAudioEffect<CVxAudioReverbDesc, CVxAudioReverb>);

} // namespace

CVxAudioReverbDesc::CVxAudioReverbDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioReverbDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings | VxAudioEffectUsesContext;
}

VxResult CVxAudioReverbDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxAudioReverbContext(this));
    return VxResultSuccess;
}

void CVxAudioReverbDesc::DeclareParams()
{
    DeclareFloatParam(100, 50.0, 0.0, 100.0);
    DeclareFloatParam(200, 50.0, 0.0, 100.0);
    DeclareFloatParam(300, 75.0, 0.0, 100.0);
    DeclareFloatParam(400, 100.0, 0.0, 100.0);
    DeclareFloatParam(500, 10.0, 0.0, 500.0);
    DeclareFloatParam(600, -1.0, -10.0, 10.0);
    DeclareBooleanParam(700, 0);
}
