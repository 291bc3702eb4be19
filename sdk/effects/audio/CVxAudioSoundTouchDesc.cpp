#include "CVxAudioSoundTouchDesc_p.h"

#include "CVxAudioSoundTouchContext_p.h"
#include "CVxAudioSoundTouch_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioSoundTouchRegistration("audio_soundtouch",
    VxCreateAudioEffectDescriptor<CVxAudioSoundTouchDesc>,
    VxCreateAudioEffect<CVxAudioSoundTouchDesc, CVxAudioSoundTouch>);

} // namespace

CVxAudioSoundTouchDesc::CVxAudioSoundTouchDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioSoundTouchDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings | VxAudioEffectUsesContext;
}

VxResult CVxAudioSoundTouchDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxAudioSoundTouchContext(this));
    return VxResultSuccess;
}

void CVxAudioSoundTouchDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, -95.0, 5000.0);
    DeclareFloatParam(200, 0.0, -60.0, 60.0);
    DeclareFloatParam(300, 0.0, -95.0, 5000.0);
    DeclareBooleanParam(400, 0);
    DeclareBooleanParam(500, 1);
}
