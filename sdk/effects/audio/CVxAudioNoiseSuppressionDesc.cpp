#include "CVxAudioNoiseSuppressionDesc_p.h"

#include "CVxAudioNoiseSuppression_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioNoiseSuppressionRegistration("audio_noise_suppression",
    VxCreateAudioEffectDescriptor<CVxAudioNoiseSuppressionDesc>,
    VxCreateAudioEffect<CVxAudioNoiseSuppressionDesc, CVxAudioNoiseSuppression>);

} // namespace

CVxAudioNoiseSuppressionDesc::CVxAudioNoiseSuppressionDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioNoiseSuppressionDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings;
}

void CVxAudioNoiseSuppressionDesc::DeclareParams()
{
    DeclareIntParam(100, 4, 1, 4);
}
