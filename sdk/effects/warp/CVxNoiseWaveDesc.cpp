/*
 * Registers "noise wave" with creators for its descriptor and effect, and declares its four
 * floats.
 */
#include "CVxNoiseWaveDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxNoiseWave_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kNoiseWaveRegistration(
    "noise wave", VxCreateVideoEffectDescriptor<CVxNoiseWaveDesc>,
    VxCreateVideoEffect<CVxNoiseWaveDesc, CVxNoiseWave>);

} // namespace

CVxNoiseWaveDesc::CVxNoiseWaveDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxNoiseWaveDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxNoiseWaveDesc::DeclareParams()
{
    DeclareFloatParam(300, 0.01, 0.0, 0.5);
    DeclareFloatParam(100, 0.05, 0.0, 0.5);
    // With 300 at its limit of 0.5 and this one at 0.1, the output widens by 0.6 of the width on
    // each side.
    DeclareFloatParam(200, 0.01, 0.0, 0.1);
    DeclareFloatParam(400, 1.0, 0.0, 50.0);
}
