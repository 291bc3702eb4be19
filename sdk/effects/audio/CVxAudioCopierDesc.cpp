#include "CVxAudioCopierDesc_p.h"

#include "CVxAudioCopier_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioCopierRegistration("audio_copier",
    VxCreateAudioEffectDescriptor<CVxAudioCopierDesc>, VxCreateAudioEffect<CVxAudioCopierDesc, CVxAudioCopier>);

} // namespace

CVxAudioCopierDesc::CVxAudioCopierDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioCopierDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings;
}

void CVxAudioCopierDesc::DeclareParams()
{
    DeclareMenuParam(100, 1, 10);
    DeclareIntParam(200, 2, 1, 8);
    DeclareIntArrayParam(-100);
}
