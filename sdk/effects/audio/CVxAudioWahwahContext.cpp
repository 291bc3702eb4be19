#include "CVxAudioWahwahContext_p.h"

#include <cmath>

namespace {

// The filter follows the LFO this often, in samples.
constexpr std::uint32_t kLfoSkipSamples = 30;

void updateFilter(SVxWahwahChannel& ch, double resonance)
{
    double f = (1 + std::cos((ch.skipCounter + 1) * ch.lfoStep + ch.phase)) / 2;
    f = f * ch.depth * (1 - ch.frequencyOffset) + ch.frequencyOffset;
    f = std::exp((f - 1) * 6);
    const double w = M_PI * f;
    const double alpha = std::sin(w) / (2 * resonance);
    const double c = std::cos(w);
    ch.b0 = (1 - c) / 2;
    ch.b1 = 1 - c;
    ch.b2 = (1 - c) / 2;
    ch.a0 = 1 + alpha;
    ch.a1 = -2 * c;
    ch.a2 = 1 - alpha;
}

} // namespace

CVxAudioWahwahContext::CVxAudioWahwahContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

void CVxAudioWahwahContext::build(std::int32_t sampleRate, std::int32_t channelCount, const SVxWahwahSweep& sweep)
{
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
    for (int c = 0; c < 2; ++c) {
        SVxWahwahChannel& ch = m_channels[c];
        ch = SVxWahwahChannel();
        ch.depth = sweep.depth;
        ch.frequencyOffset = sweep.frequencyOffset;
        ch.phase = sweep.phase + (c == 1 ? M_PI : 0.0);
        ch.lfoStep = sweep.lfoStep;
    }
}

void CVxAudioWahwahContext::process(
    int channel, const SVxFloatChannel& input, const SVxFloatChannel& output, std::uint32_t frames, double resonance)
{
    SVxWahwahChannel& ch = m_channels[channel];
    for (std::uint32_t t = 0; t < frames; ++t) {
        if (ch.skipCounter % kLfoSkipSamples == 0)
            updateFilter(ch, resonance);
        ++ch.skipCounter;
        const double x = input[t];
        const double y = (ch.b0 * x + ch.b1 * ch.x1 + ch.b2 * ch.x2 - ch.a1 * ch.y1 - ch.a2 * ch.y2) / ch.a0;
        ch.x2 = ch.x1;
        ch.x1 = x;
        ch.y2 = ch.y1;
        ch.y1 = y;
        output[t] = float(y);
    }
}

void CVxAudioWahwahContext::OnReset(void*, void*, void*)
{
    m_sampleRate = 0;
    m_channelCount = 0;
    m_channels[0] = SVxWahwahChannel();
    m_channels[1] = SVxWahwahChannel();
}
