/*
 * Registers "denoise" and declares its one sub-effect and its strength, which is 0.8 by default
 * and runs from 0 to 1.
 */
#include "CVxDenoiseDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxDenoise_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kDenoiseRegistration(
    "denoise", VxCreateVideoEffectDescriptor<CVxDenoiseDesc>,
    VxCreateVideoEffect<CVxDenoiseDesc, CVxDenoise>);

} // namespace

CVxDenoiseDesc::CVxDenoiseDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxDenoiseDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxDenoiseDesc::HasSubEffects()
{
    return true;
}

// Has to match the name that CVxDenoise::RenderEffect looks up.
void CVxDenoiseDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "bilateral filter" };
}

void CVxDenoiseDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.8, 0.0, 1.0);
}
