/*
 * Registers "line" during static initialisation and declares its flags and parameters.
 */
#include "CVxLineEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxLineEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kLineRegistration(
    "line", VxCreateVideoEffectDescriptor<CVxLineEffectDesc>,
    VxCreateVideoEffect<CVxLineEffectDesc, CVxLineEffect>);

} // namespace

CVxLineEffectDesc::CVxLineEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLineEffectDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectNoResourceManager;
}

void CVxLineEffectDesc::DeclareParams()
{
    // Angle, progress, style and slant, in that order. The default progress of 0 makes the effect
    // pass its input through until it is raised.
    DeclareFloatParam(100, 0.0, 0.0, 360.0);
    DeclareFloatParam(200, 0.0, 0.0, 1.0);
    DeclareStringParam(300, 0, "swipe");
    DeclareFloatParam(400, 0.0, -90.0, 90.0);
}
