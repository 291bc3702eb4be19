/*
 * Registers "tint" at static initialisation, pairing the descriptor with its renderer. Both
 * parameters default to 0, where CVxTint passes its input through, so an untouched tint changes
 * nothing.
 */
#include "CVxTintDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxTint_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kTintRegistration(
    "tint", VxCreateVideoEffectDescriptor<CVxTintDesc>, VxCreateVideoEffect<CVxTintDesc, CVxTint>);

} // namespace

CVxTintDesc::CVxTintDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxTintDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxTintDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, -1.0, 1.0);
    DeclareFloatParam(200, 0.0, -1.0, 1.0);
}
