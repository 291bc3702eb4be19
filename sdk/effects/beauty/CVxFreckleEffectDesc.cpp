/*
 * Registers "freckle" through a static object, pairing the descriptor's creator with the effect's,
 * and describes its flags, sub-effects and single parameter.
 */
#include "CVxFreckleEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxFreckleEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kFreckleRegistration(
    "freckle", VxCreateVideoEffectDescriptor<CVxFreckleEffectDesc>,
    VxCreateVideoEffect<CVxFreckleEffectDesc, CVxFreckleEffect>);

} // namespace

CVxFreckleEffectDesc::CVxFreckleEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxFreckleEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxFreckleEffectDesc::HasSubEffects()
{
    return true;
}

void CVxFreckleEffectDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "surface blur", "inflation", "blend with mask" };
}

void CVxFreckleEffectDesc::DeclareParams()
{
    // The level: 1 by default, within 0 to 2. IsPassThrough skips the effect at 0, and FilterSpots
    // tells 2 from 1.
    DeclareIntParam(100, 1, 0, 2);
}
