/*
 * Registers the descriptor of "gpu_interlacing" during static initialisation, with no effect
 * creator beside it.
 */
#include "CVxGPUInterlacingDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kRegistration(
    "gpu_interlacing", VxCreateVideoEffectDescriptor<CVxGPUInterlacingDesc>, nullptr);

} // namespace

CVxGPUInterlacingDesc::CVxGPUInterlacingDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGPUInterlacingDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchPosition | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

// Equal minimum and maximum fix the input count at exactly two; change them together.
std::int32_t CVxGPUInterlacingDesc::GetMinInputCount()
{
    return 2;
}

std::int32_t CVxGPUInterlacingDesc::GetMaxInputCount()
{
    return 2;
}
