#include "CVxAudioWahwahDesc_p.h"

#include "CVxAudioWahwahContext_p.h"
#include "CVxAudioWahwah_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioWahwahRegistration("audio_wahwah",
    VxCreateAudioEffectDescriptor<CVxAudioWahwahDesc>, VxCreateAudioEffect<CVxAudioWahwahDesc, CVxAudioWahwah>);

} // namespace

CVxAudioWahwahDesc::CVxAudioWahwahDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioWahwahDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings | VxAudioEffectUsesContext;
}

VxResult CVxAudioWahwahDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxAudioWahwahContext(this));
    return VxResultSuccess;
}

void CVxAudioWahwahDesc::DeclareParams()
{
    DeclareFloatParam(100, 1.5, 0.1, 4.0);
    DeclareFloatParam(200, 0.0, 0.0, 359.0);
    DeclareFloatParam(300, 70.0, 0.0, 100.0);
    DeclareFloatParam(400, 2.5, 0.1, 10.0);
    DeclareFloatParam(500, 30.0, 0.0, 100.0);
}
