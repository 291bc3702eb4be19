/*
 * Registers "texture style" with creators for its descriptor and effect, and declares its flags,
 * strength, image path and scale.
 */
#include "CVxTextureStyleDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxTextureStyle_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kTextureStyleRegistration(
    "texture style", VxCreateVideoEffectDescriptor<CVxTextureStyleDesc>,
    VxCreateVideoEffect<CVxTextureStyleDesc, CVxTextureStyle>);

} // namespace

CVxTextureStyleDesc::CVxTextureStyleDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxTextureStyleDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxTextureStyleDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.5, 0.0, 1.0);
    DeclareStringParam(200, 2, CVxString());
    // The range includes 0, which cannot be inverted; CVxTextureStyle draws it as a scale of 1.
    DeclareFloatParam(300, 1.0, 0.0, 1000.0);
}
