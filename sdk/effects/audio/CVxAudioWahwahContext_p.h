#pragma once

#include "CVxBaseEffectContext.h"
#include "VxFloatChannels_p.h"

#include <cstdint>

// The LFO and the resonant low-pass of one channel of "audio_wahwah".
struct SVxWahwahChannel {
    double depth = 0;
    double frequencyOffset = 0;
    double phase = 0;
    double lfoStep = 0;
    std::uint32_t skipCounter = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double b0 = 0, b1 = 0, b2 = 0, a0 = 0, a1 = 0, a2 = 0;
};

// What "audio_wahwah" builds its channels from: depth and offset as fractions, the start phase in
// radians and the LFO step in radians per sample.
struct SVxWahwahSweep {
    double depth = 0;
    double frequencyOffset = 0;
    double phase = 0;
    double lfoStep = 0;
};

// The state that one use of "audio_wahwah" keeps from render to render: per channel the LFO and
// the filter. Used by the rendering thread of its effect only.
class CVxAudioWahwahContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioWahwahContext(IVxEffectDescriptor* descriptor);

    bool isBuiltFor(std::int32_t sampleRate, std::int32_t channelCount) const
    {
        return m_sampleRate == sampleRate && m_channelCount == channelCount;
    }
    // Fresh channels on the sweep, the second half an LFO period behind the first.
    void build(std::int32_t sampleRate, std::int32_t channelCount, const SVxWahwahSweep& sweep);

    // Filters frames samples of one channel, the filter following the LFO every 30 samples.
    void process(int channel, const SVxFloatChannel& input, const SVxFloatChannel& output, std::uint32_t frames,
        double resonance);

protected:
    // Back to the state of a new context: nothing built.
    void OnReset(void* argument1, void* argument2, void* argument3) override;

private:
    std::int32_t m_sampleRate = 0;
    std::int32_t m_channelCount = 0;
    SVxWahwahChannel m_channels[2];
};
