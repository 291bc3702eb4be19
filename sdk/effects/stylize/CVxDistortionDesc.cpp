/*
 * Registers "distortion" during static initialisation and declares the parameters that
 * CVxDistortion reads by number, so the ids in both places must agree.
 */
#include "CVxDistortionDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxDistortion_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kDistortionRegistration(
    "distortion", VxCreateVideoEffectDescriptor<CVxDistortionDesc>,
    VxCreateVideoEffect<CVxDistortionDesc, CVxDistortion>);

} // namespace

CVxDistortionDesc::CVxDistortionDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxDistortionDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxDistortionDesc::DeclareParams()
{
    DeclareStringParam(
        100, 0, "(0,0),(0,0),(0.118,0.118),(0.5,0),(0.382,0.118),(0.618,-0.118)(1,0),(0.882,-0.118),(1,0)");
    DeclareBooleanParam(200, 0);
    // Starts at 1; negative values reverse the shift, and values near 0 make the effect pass its
    // input through.
    DeclareFloatParam(300, 1.0, -100.0, 100.0);
    DeclareStringParam(400, 0, "repeat");
}
