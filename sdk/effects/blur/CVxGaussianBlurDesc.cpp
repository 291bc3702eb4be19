#include "CVxGaussianBlurDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxGaussianBlur_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGaussianBlurRegistration("gaussian blur",
    VxCreateVideoEffectDescriptor<CVxGaussianBlurDesc>, VxCreateVideoEffect<CVxGaussianBlurDesc, CVxGaussianBlur>);

} // namespace

CVxGaussianBlurDesc::CVxGaussianBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGaussianBlurDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectSkipPositionCheck;
}

void CVxGaussianBlurDesc::DeclareParams()
{
    DeclareFloatParam(100, 5.0, 0.0, 1000.0);
}
