/*
 * Registers "xy derivative" with its descriptor and effect creators during static initialisation.
 */
#include "CVxXYDerivativeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxXYDerivative_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kXYDerivativeRegistration(
    "xy derivative", VxCreateVideoEffectDescriptor<CVxXYDerivativeDesc>,
    VxCreateVideoEffect<CVxXYDerivativeDesc, CVxXYDerivative>);

} // namespace

CVxXYDerivativeDesc::CVxXYDerivativeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

// Adds the aspect ratio and proxy scale flags, but not VxVideoEffectMatchPosition, which
// "gpu_interlacing" does set.
std::uint32_t CVxXYDerivativeDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}
