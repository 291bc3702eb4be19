#include "CVxMaskCompositorDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxFloatArray.h"
#include "CVxMaskCompositor_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMaskCompositorRegistration(
    "mask compositor", VxCreateVideoEffectDescriptor<CVxMaskCompositorDesc>,
    VxCreateVideoEffect<CVxMaskCompositorDesc, CVxMaskCompositor>);

} // namespace

CVxMaskCompositorDesc::CVxMaskCompositorDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMaskCompositorDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale
        | VxVideoEffectSkipPositionCheck;
}

std::int32_t CVxMaskCompositorDesc::GetMaxInputCount()
{
    return 128;
}

void CVxMaskCompositorDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (id == 100 && out)
        *out = new CVxFloatArray();
}

void CVxMaskCompositorDesc::DeclareParams()
{
    DeclareIntArrayParam(-100);
    DeclareObjectParam(100, nullptr);
}
