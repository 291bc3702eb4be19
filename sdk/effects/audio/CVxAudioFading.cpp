#include "CVxAudioFading_p.h"

#include "IVxEffectSettings.h"
#include "VxMixStereoSamples_p.h"
#include "VxSampleFormat.h"

namespace {

constexpr std::int32_t kProgress = 100;

} // namespace

void CVxAudioFading::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    *out = { VxSampleFormatS16, VxSampleFormatFloat };
}

void CVxAudioFading::GetSupportedChannelCounts(std::vector<std::int32_t>* out)
{
    *out = { 2 };
}

bool CVxAudioFading::IsPassThrough(
    IVxAudioSamples* const*, std::uint32_t, IVxEffectSettings* settings, std::int32_t, std::uint32_t* passIndex)
{
    if (settings->GetFloatParam(kProgress) != 0.0)
        return false;
    *passIndex = 0;
    return true;
}

VxResult CVxAudioFading::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, IVxAudioSamples** out)
{
    const auto progress = float(settings->GetFloatParam(kProgress));
    const VxStereoGains gains[2] = { { 1 - progress, 0, 1 - progress, 0 }, { progress, 0, progress, 0 } };
    return VxMixStereoSamples(samplesAllocator(), inputs, gains, 2, out);
}
