/*
 * Registers "basic neat" under its name, pairing the descriptor with the effect, and declares its
 * two parameters.
 */
#include "CVxBasicNeatEffectDesc_p.h"

#include "CVxBasicNeatEffect_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kBasicNeatRegistration(
    "basic neat", VxCreateVideoEffectDescriptor<CVxBasicNeatEffectDesc>,
    VxCreateVideoEffect<CVxBasicNeatEffectDesc, CVxBasicNeatEffect>);

} // namespace

CVxBasicNeatEffectDesc::CVxBasicNeatEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxBasicNeatEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxBasicNeatEffectDesc::DeclareParams()
{
    // 100 is the strength, with 0 meaning pass-through; 200 switches to the five-tap passes and is
    // off by default.
    DeclareFloatParam(100, 0.8, 0.0, 1.0);
    DeclareBooleanParam(200, 0);
}
