/*
 * Registers "pixel gap fill" during static initialization with creators for descriptor and effect;
 * the descriptor overrides only the flags, taking the common GPU set, and declares no parameters
 * itself.
 */
#include "CVxPixelGapFillDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxPixelGapFill_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kPixelGapFillRegistration(
    "pixel gap fill", VxCreateVideoEffectDescriptor<CVxPixelGapFillDesc>,
    VxCreateVideoEffect<CVxPixelGapFillDesc, CVxPixelGapFill>);

} // namespace

CVxPixelGapFillDesc::CVxPixelGapFillDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxPixelGapFillDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}
