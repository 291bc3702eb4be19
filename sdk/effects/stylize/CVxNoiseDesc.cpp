/*
 * Registers "noise" with its parameters and names the sub-effect it may run. CVxNoise reads the
 * parameters by the same numbers.
 */
#include "CVxNoiseDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxNoise_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kNoiseRegistration(
    "noise", VxCreateVideoEffectDescriptor<CVxNoiseDesc>,
    VxCreateVideoEffect<CVxNoiseDesc, CVxNoise>);

} // namespace

CVxNoiseDesc::CVxNoiseDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxNoiseDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxNoiseDesc::HasSubEffects()
{
    // Goes with the list below, whose name must match the one CVxNoise::RenderLayers asks for.
    return true;
}

void CVxNoiseDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "bilateral filter" };
}

void CVxNoiseDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.5, 0.0, 1.0);
    DeclareFloatParam(200, 0.5, 0.0, 1.0);
    DeclareBooleanParam(300, 0);
    // An empty path, the default, selects the blend without a texture image.
    DeclareStringParam(400, 2, CVxString());
    DeclareFloatParam(500, 1.0, 0.0, 1.0);
    DeclareFloatParam(600, 1.0, 0.0, 1000.0);
    DeclareFloatParam(700, 0.0, -1.0, 1.0);
    DeclareFloatParam(800, 0.0, -1.0, 1.0);
    DeclareFloatParam(900, 0.0, -1.0, 1.0);
    // At 0 the smoothing step is skipped.
    DeclareFloatParam(1000, 0.0, 0.0, 10.0);
    // Divides the layer's size; noisePosition clamps to this range again.
    DeclareFloatParam(1100, 1.0, 1.0, 10.0);
}
