#include "CVxAudioFading_p.h"

#include "IVxAudioSamples.h"
#include "IVxEffectSettings.h"
#include "SVxEffectInfo.h"
#include "VxMixStereoSamples_p.h"
#include "VxSampleFormat.h"

#include <algorithm>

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
    if (settings->GetFloatParam(kProgress) != 0.0 || settings->GetFloatParam(kVxAudioProgressStepParam) > 0.0)
        return false;
    *passIndex = 0;
    return true;
}

VxResult CVxAudioFading::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, IVxAudioSamples** out)
{
    const double first = settings->GetFloatParam(kProgress);
    const double step = settings->GetFloatParam(kVxAudioProgressStepParam);
    const double frames = double(inputs[0]->GetActualSampleCount());
    const auto from = float(first);
    const auto to = float(step == 0.0 ? first : std::clamp(first + frames * step, 0.0, 1.0));
    const VxStereoGains start[2] = { { 1 - from, 0, 1 - from, 0 }, { from, 0, from, 0 } };
    const VxStereoGains end[2] = { { 1 - to, 0, 1 - to, 0 }, { to, 0, to, 0 } };
    return VxMixStereoSamplesRamped(samplesAllocator(), inputs, start, end, 2, out);
}
