#include "CVxTextureWarpDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxTextureWarp_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kTextureWarpRegistration(
    "texture warp", VxCreateVideoEffectDescriptor<CVxTextureWarpDesc>,
    VxCreateVideoEffect<CVxTextureWarpDesc, CVxTextureWarp>);

} // namespace

CVxTextureWarpDesc::CVxTextureWarpDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxTextureWarpDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxTextureWarpDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclarePosition2DParam(200, 0.05f, 0.0f);
}
