/*
 * Registers "mesh warp" with creators for its descriptor and effect, and creates the object that
 * its first parameter takes.
 */
#include "CVxMeshWarpDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMeshWarpInfo.h"
#include "CVxMeshWarp_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMeshWarpRegistration(
    "mesh warp", VxCreateVideoEffectDescriptor<CVxMeshWarpDesc>,
    VxCreateVideoEffect<CVxMeshWarpDesc, CVxMeshWarp>);

} // namespace

CVxMeshWarpDesc::CVxMeshWarpDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMeshWarpDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings;
}

void CVxMeshWarpDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    // For other ids the caller's pointer is left as it was.
    if (id == 100 && out)
        *out = new CVxMeshWarpInfo();
}

void CVxMeshWarpDesc::DeclareParams()
{
    // The default is no info, and the effect passes the input through until one is set.
    DeclareObjectParam(100, nullptr);
    DeclareBooleanParam(200, 0);
}
