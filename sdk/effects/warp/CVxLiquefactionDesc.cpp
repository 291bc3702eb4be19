/*
 * Registers "liquefaction" with creators for its descriptor and effect, and declares three floats
 * and the type string.
 */
#include "CVxLiquefactionDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxLiquefaction_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kLiquefactionRegistration(
    "liquefaction", VxCreateVideoEffectDescriptor<CVxLiquefactionDesc>,
    VxCreateVideoEffect<CVxLiquefactionDesc, CVxLiquefaction>);

} // namespace

CVxLiquefactionDesc::CVxLiquefactionDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLiquefactionDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxLiquefactionDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.5, 0.0, 10000.0);
    DeclareFloatParam(200, 0.5, 0.0, 10000.0);
    DeclareFloatParam(300, 0.25, 0.0, 10000.0);
    // The type is declared as plain text; which words count is decided in the effect, where it is
    // compared with "in" and "out".
    DeclareStringParam(400, 0, CVxString());
}
