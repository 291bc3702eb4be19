#include "CVxAudioFading_p.h"

#include "IVxAudioSamples.h"
#include "IVxEffectSettings.h"
#include "SVxEffectInfo.h"
#include "VxMixStereoSamples_p.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::int32_t kProgress = 100;

// The outgoing and the incoming sound's weights at progress p, with the cut at c.
struct SWeights {
    float outgoing;
    float incoming;
};

SWeights weightsAt(double p, double c)
{
    if (c <= 0 || c >= 1) {
        const auto incoming = float(p);
        return { 1 - incoming, incoming };
    }
    return { float(std::max(1 - p / c, 0.0)), float(std::max((p - c) / (1 - c), 0.0)) };
}

std::array<VxStereoGains, 2> gainsOf(SWeights weights)
{
    return { { { weights.outgoing, 0, weights.outgoing, 0 }, { weights.incoming, 0, weights.incoming, 0 } } };
}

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
    const double last = step == 0.0 ? first : std::clamp(first + frames * step, 0.0, 1.0);
    const double cut = settings->GetFloatParam(kVxAudioCutParam);
    const std::array<VxStereoGains, 2> start = gainsOf(weightsAt(first, cut));
    const std::array<VxStereoGains, 2> end = gainsOf(weightsAt(last, cut));
    // A dip's ramps meet at the first frame past the cut: the outgoing side reaches silence there
    // and the incoming one starts to rise.
    if (cut > first && cut < last && step > 0) {
        const double bend = std::ceil((cut - first) / step);
        if (bend > 0 && bend <= frames) {
            const std::array<VxStereoGains, 2> silence = gainsOf({ 0, 0 });
            const std::array<VxStereoGains, 2> rising = gainsOf(weightsAt(first + bend * step, cut));
            return VxMixStereoSamplesRampedTwice(samplesAllocator(), inputs, { start.data(), silence.data() },
                std::uint32_t(bend), { rising.data(), end.data() }, 2, out);
        }
    }
    return VxMixStereoSamplesRamped(samplesAllocator(), inputs, start.data(), end.data(), 2, out);
}
