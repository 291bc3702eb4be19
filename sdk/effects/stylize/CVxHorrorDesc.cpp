/*
 * Registers "horror" with its descriptor and effect creators and declares no parameters; its flags
 * mark it as a GPU effect that matches position, aspect ratio and proxy scale.
 */
#include "CVxHorrorDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxHorror_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kHorrorRegistration(
    "horror", VxCreateVideoEffectDescriptor<CVxHorrorDesc>,
    VxCreateVideoEffect<CVxHorrorDesc, CVxHorror>);

} // namespace

CVxHorrorDesc::CVxHorrorDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxHorrorDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectMatchPosition | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}
