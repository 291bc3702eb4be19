#include "CVxLuminanceTransitionDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxLuminanceTransition_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kLuminanceTransitionRegistration(
    "luminance transition", VxCreateVideoEffectDescriptor<CVxLuminanceTransitionDesc>,
    VxCreateVideoEffect<CVxLuminanceTransitionDesc, CVxLuminanceTransition>);

} // namespace

CVxLuminanceTransitionDesc::CVxLuminanceTransitionDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLuminanceTransitionDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

std::int32_t CVxLuminanceTransitionDesc::GetMinInputCount()
{
    return 2;
}

std::int32_t CVxLuminanceTransitionDesc::GetMaxInputCount()
{
    return 2;
}

std::int32_t CVxLuminanceTransitionDesc::GetProgressParamId()
{
    return 100;
}

bool CVxLuminanceTransitionDesc::HasSubEffects()
{
    return true;
}

void CVxLuminanceTransitionDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gaussian blur" };
}

void CVxLuminanceTransitionDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
    DeclareFloatParam(200, 0.2, 0.0, 1.0);
    DeclareFloatParam(300, 0.0, 0.0, 100.0);
    DeclareBooleanParam(400, 0);
}
