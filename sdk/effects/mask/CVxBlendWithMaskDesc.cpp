#include "CVxBlendWithMaskDesc_p.h"

#include "CVxBlendWithMask_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kBlendWithMaskRegistration("blend with mask",
    VxCreateVideoEffectDescriptor<CVxBlendWithMaskDesc>, VxCreateVideoEffect<CVxBlendWithMaskDesc, CVxBlendWithMask>);

} // namespace

CVxBlendWithMaskDesc::CVxBlendWithMaskDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxBlendWithMaskDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectSkipPositionCheck;
}

std::int32_t CVxBlendWithMaskDesc::GetMinInputCount()
{
    return 3;
}

std::int32_t CVxBlendWithMaskDesc::GetMaxInputCount()
{
    return 3;
}

void CVxBlendWithMaskDesc::DeclareParams()
{
    DeclareBooleanParam(100, 0);
    DeclareBooleanParam(200, 0);
    DeclareColorParam(300, 0.0f, 0.0f, 0.0f, 0.0f);
}
