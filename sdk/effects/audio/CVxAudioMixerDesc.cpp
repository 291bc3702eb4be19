#include "CVxAudioMixerDesc_p.h"

#include "CVxAudioMixer_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioMixerRegistration("audio_mixer",
    VxCreateAudioEffectDescriptor<CVxAudioMixerDesc>, VxCreateAudioEffect<CVxAudioMixerDesc, CVxAudioMixer>);

} // namespace

CVxAudioMixerDesc::CVxAudioMixerDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioMixerDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings;
}

std::int32_t CVxAudioMixerDesc::GetMaxInputCount()
{
    return 512;
}

void CVxAudioMixerDesc::DeclareParams()
{
    DeclareFloatArrayParam(-100);
    DeclareFloatArrayParam(-200);
    DeclareFloatArrayParam(-300);
    DeclareFloatArrayParam(-400);
}
