/*
 * Registers "highpass" and declares its two settings, which CVxHighpass reads by number; it runs
 * no other effect.
 */
#include "CVxHighpassDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxHighpass_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kHighpassRegistration(
    "highpass", VxCreateVideoEffectDescriptor<CVxHighpassDesc>,
    VxCreateVideoEffect<CVxHighpassDesc, CVxHighpass>);

} // namespace

CVxHighpassDesc::CVxHighpassDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxHighpassDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxHighpassDesc::DeclareParams()
{
    // 100 is the radius, which also decides whether the frame passes through; 200 goes through
    // VxColourThresholdFactor before it reaches the shader.
    DeclareFloatParam(100, 5.0, 0.0, 20.0);
    DeclareFloatParam(200, 0.15, 0.0, 1.0);
}
