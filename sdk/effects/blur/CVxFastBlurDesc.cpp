#include "CVxFastBlurDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxFastBlur_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kFastBlurRegistration(
    "fast blur", VxCreateVideoEffectDescriptor<CVxFastBlurDesc>, VxCreateVideoEffect<CVxFastBlurDesc, CVxFastBlur>);

} // namespace

CVxFastBlurDesc::CVxFastBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxFastBlurDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxFastBlurDesc::DeclareParams()
{
    DeclareFloatParam(100, 64.0, 0.0, 64.0);
}
