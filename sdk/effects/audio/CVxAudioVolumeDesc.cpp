#include "CVxAudioVolumeDesc_p.h"

#include "CVxAudioVolume_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioVolumeRegistration("audio_volume",
    VxCreateAudioEffectDescriptor<CVxAudioVolumeDesc>, VxCreateAudioEffect<CVxAudioVolumeDesc, CVxAudioVolume>);

} // namespace

CVxAudioVolumeDesc::CVxAudioVolumeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioVolumeDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings;
}

void CVxAudioVolumeDesc::DeclareParams()
{
    DeclareFloatParam(100, 1.0, 0.0, 8.0);
    DeclareFloatParam(200, 1.0, 0.0, 8.0);
}
