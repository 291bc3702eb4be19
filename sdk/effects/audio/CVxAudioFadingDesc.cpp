#include "CVxAudioFadingDesc_p.h"

#include "CVxAudioFading_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "SVxEffectInfo.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioFadingRegistration("audio_fading",
    VxCreateAudioEffectDescriptor<CVxAudioFadingDesc>, VxCreateAudioEffect<CVxAudioFadingDesc, CVxAudioFading>);

} // namespace

CVxAudioFadingDesc::CVxAudioFadingDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioFadingDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings;
}

std::int32_t CVxAudioFadingDesc::GetMinInputCount()
{
    return 2;
}

std::int32_t CVxAudioFadingDesc::GetMaxInputCount()
{
    return 2;
}

std::int32_t CVxAudioFadingDesc::GetProgressParamId()
{
    return 100;
}

void CVxAudioFadingDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
    DeclareFloatParam(kVxAudioProgressStepParam, 0.0, -1.0, 1.0);
    DeclareFloatParam(kVxAudioCutParam, 0.0, 0.0, 1.0);
}
