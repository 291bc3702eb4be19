#include "CVxAudioMixer_p.h"

#include "IVxEffectSettings.h"
#include "VxMixStereoSamples_p.h"
#include "VxSampleFormat.h"

namespace {

constexpr std::int32_t kGainArrays[4] = { -100, -200, -300, -400 };
constexpr VxStereoGains kIdentityGains { 1, 0, 1, 0 };

VxStereoGains inputGains(IVxEffectSettings* settings, std::uint32_t input)
{
    VxStereoGains gains {};
    for (int k = 0; k < 4; ++k) {
        const bool given = settings->GetFloatArrayCount(kGainArrays[k]) > input;
        gains[k] = given ? settings->GetFloatArrayElement(kGainArrays[k], input) : kIdentityGains[k];
    }
    return gains;
}

} // namespace

void CVxAudioMixer::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    *out = { VxSampleFormatS16, VxSampleFormatFloat };
}

void CVxAudioMixer::GetSupportedChannelCounts(std::vector<std::int32_t>* out)
{
    *out = { 2 };
}

bool CVxAudioMixer::IsPassThrough(
    IVxAudioSamples* const*, std::uint32_t count, IVxEffectSettings* settings, std::int32_t, std::uint32_t* passIndex)
{
    if (count != 1)
        return false;
    if (inputGains(settings, 0) != kIdentityGains)
        return false;
    *passIndex = 0;
    return true;
}

VxResult CVxAudioMixer::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, IVxAudioSamples** out)
{
    std::vector<VxStereoGains> gains(count);
    for (std::uint32_t i = 0; i < count; ++i)
        gains[i] = inputGains(settings, i);
    return VxMixStereoSamples(samplesAllocator(), inputs, gains.data(), count, out);
}
