#include "CVxVideoFadeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxVideoFade_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kVideoFadeRegistration(
    "video fade", VxCreateVideoEffectDescriptor<CVxVideoFadeDesc>, VxCreateVideoEffect<CVxVideoFadeDesc, CVxVideoFade>);

} // namespace

CVxVideoFadeDesc::CVxVideoFadeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxVideoFadeDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio;
}

std::int32_t CVxVideoFadeDesc::GetMinInputCount()
{
    return 2;
}

std::int32_t CVxVideoFadeDesc::GetMaxInputCount()
{
    return 2;
}

std::int32_t CVxVideoFadeDesc::GetProgressParamId()
{
    return 100;
}

void CVxVideoFadeDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
    DeclareBooleanParam(200, 0);
}
