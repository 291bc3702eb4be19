/*
 * Registers "displace" and declares its settings under the numbers that CVxDisplace reads, so the
 * two must change together.
 */
#include "CVxDisplaceDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxDisplace_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kDisplaceRegistration(
    "displace", VxCreateVideoEffectDescriptor<CVxDisplaceDesc>,
    VxCreateVideoEffect<CVxDisplaceDesc, CVxDisplace>);

} // namespace

CVxDisplaceDesc::CVxDisplaceDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxDisplaceDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxDisplaceDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareBooleanParam(200, 0);
    // The scales across and along; a negative one is passed on with its sign.
    DeclareFloatParam(300, 10.0, -1000.0, 1000.0);
    DeclareFloatParam(400, 10.0, -1000.0, 1000.0);
    DeclareMenuParam(500, 2, 3);
}
