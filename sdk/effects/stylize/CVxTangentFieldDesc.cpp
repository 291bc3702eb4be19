/*
 * Registers "tangent field" with creators for its descriptor and effect, and gives the host its
 * flags.
 */
#include "CVxTangentFieldDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxTangentField_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kTangentFieldRegistration(
    "tangent field", VxCreateVideoEffectDescriptor<CVxTangentFieldDesc>,
    VxCreateVideoEffect<CVxTangentFieldDesc, CVxTangentField>);

} // namespace

CVxTangentFieldDesc::CVxTangentFieldDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxTangentFieldDesc::GetFlags()
{
    // No context flag and no parameters: the effect's RenderEffect uses neither settings nor
    // context.
    return VxVideoEffectGpu | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}
