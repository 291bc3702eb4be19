#include "CVxAudioEq_p.h"

#include "IVxEffectSettings.h"
#include "VxAudioEffectOutput_p.h"
#include "VxFloatChannels_p.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPassThroughTolerance = 0.001;
// Every band and the preamp lose this much, so that boosts have headroom.
constexpr double kHeadroom = 0.95;
constexpr float kDryShare = 0.25f;

// Bands 1 to 30, then the overall gain.
constexpr std::int32_t paramId(int index)
{
    return 100 * (index + 1);
}

float weightOf(float gainDb)
{
    return float(std::pow(10.0, double(gainDb) / 20) * kHeadroom);
}

} // namespace

void CVxAudioEq::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    *out = { VxSampleFormatFloat };
}

bool CVxAudioEq::IsPassThrough(
    IVxAudioSamples* const*, std::uint32_t, IVxEffectSettings* settings, std::int32_t, std::uint32_t* passIndex)
{
    for (int i = 0; i < kParamCount; ++i) {
        if (!(std::fabs(settings->GetFloatParam(paramId(i))) <= kPassThroughTolerance))
            return false;
    }
    *passIndex = 0;
    return true;
}

float CVxAudioEq::filterFrame(
    int channel, float input, const std::array<float, kVxAudioEqBandCount>& weights, float preamp)
{
    const auto& bands = VxAudioEqCoefficients();
    const float p = input * preamp;
    float out = 0;
    for (int b = 0; b < kVxAudioEqBandCount; ++b) {
        const SVxAudioEqBandCoefficients& band = bands[std::size_t(b)];
        SHistory& h = m_history[b][channel];
        h.x[m_current] = p;
        h.y[m_current] = band.alpha * (h.x[m_current] - h.x[m_beforePrevious]) + band.gamma * h.y[m_previous]
            - band.beta * h.y[m_beforePrevious];
        out += weights[std::size_t(b)] * h.y[m_current];
    }
    out += kDryShare * p;
    return std::clamp(out, -1.0f, 1.0f);
}

VxResult CVxAudioEq::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, IVxAudioSamples** out)
{
    IVxAudioSamples* input = inputs[0];
    const int channels = input->GetChannelCount();
    const VxResult usable = VxCheckMonoOrStereo(input, name());
    if (usable < 0)
        return usable;
    std::array<float, kParamCount> gains;
    for (int i = 0; i < kParamCount; ++i)
        gains[std::size_t(i)] = float(settings->GetFloatParam(paramId(i)));

    CVxComPtr<IVxAudioSamples> output;
    const VxResult allocated = VxAllocateAudioEffectOutputLike(samplesAllocator(), input, &output);
    if (allocated < 0)
        return allocated;
    std::array<float, kVxAudioEqBandCount> weights;
    for (int b = 0; b < kVxAudioEqBandCount; ++b)
        weights[std::size_t(b)] = weightOf(gains[std::size_t(b)]);
    const float preamp = weightOf(gains[kVxAudioEqBandCount]);

    SVxFloatChannel from[2];
    SVxFloatChannel to[2];
    for (int c = 0; c < channels; ++c) {
        from[c] = VxFloatChannelOf(input, c);
        to[c] = VxFloatChannelOf(output.get(), c);
    }
    const auto frames = std::size_t(input->GetActualSampleCount());
    for (std::size_t t = 0; t < frames; ++t) {
        for (int c = 0; c < channels; ++c)
            to[c][t] = filterFrame(c, from[c][t], weights, preamp);
        m_current = (m_current + 1) % 3;
        m_previous = (m_previous + 1) % 3;
        m_beforePrevious = (m_beforePrevious + 1) % 3;
    }
    *out = output.get();
    output->AddRef();
    return VxResultSuccess;
}
