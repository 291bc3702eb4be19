/*
 * Registers "glitter" and declares its parameters and the one effect it builds on.
 */
#include "CVxGlitterEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxGlitterEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGlitterRegistration(
    "glitter", VxCreateVideoEffectDescriptor<CVxGlitterEffectDesc>,
    VxCreateVideoEffect<CVxGlitterEffectDesc, CVxGlitterEffect>);

} // namespace

CVxGlitterEffectDesc::CVxGlitterEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGlitterEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxGlitterEffectDesc::HasSubEffects()
{
    return true;
}

// The name must match the one CVxGlitterEffect::RenderGlitterMap asks for when it creates its
// smoothing step.
void CVxGlitterEffectDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "bilateral filter" };
}

void CVxGlitterEffectDesc::DeclareParams()
{
    // At 0 the effect passes its input through; the default of 0.5 does not.
    DeclareFloatParam(200, 0.5, 0.0, 1.0);
    DeclareStringParam(100, 2, CVxString());
    DeclareFloatParam(300, 0.15, 0.0, 1.0);
    DeclareFloatParam(400, 0.5, 0.0, 1.0);
}
