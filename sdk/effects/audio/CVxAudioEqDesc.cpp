#include "CVxAudioEqDesc_p.h"

#include "CVxAudioEq_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxAudioEffectCreators.h"

namespace {

const CVxBuiltinAudioEffectRegistration kAudioEqRegistration(
    "audio_equalizer", VxCreateAudioEffectDescriptor<CVxAudioEqDesc>, VxCreateAudioEffect<CVxAudioEqDesc, CVxAudioEq>);

} // namespace

CVxAudioEqDesc::CVxAudioEqDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAudioEqDesc::GetFlags()
{
    return VxAudioEffectNeedsSettings;
}

namespace {

constexpr std::int32_t kBandCount = 30;

} // namespace

// The gains of the thirty bands, ids 100 to 3000, then the overall gain, 3100; all in dB.
void CVxAudioEqDesc::DeclareParams()
{
    for (std::int32_t gain = 1; gain <= kBandCount + 1; ++gain)
        DeclareFloatParam(100 * gain, 0.0, -20.0, 20.0);
}
