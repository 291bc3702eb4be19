/*
 * Registers "inflation" with creators for its descriptor and effect, and declares the parameters
 * that the effect reads back by the same ids.
 */
#include "CVxInflationEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxInflationEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kInflationRegistration(
    "inflation", VxCreateVideoEffectDescriptor<CVxInflationEffectDesc>,
    VxCreateVideoEffect<CVxInflationEffectDesc, CVxInflationEffect>);

} // namespace

CVxInflationEffectDesc::CVxInflationEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxInflationEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxInflationEffectDesc::DeclareParams()
{
    // The radius starts at 1 and may reach 20; 0 is the value without strength.
    DeclareFloatParam(100, 1.0, 0.0, 20.0);
    DeclareBooleanParam(200, 0);
}
