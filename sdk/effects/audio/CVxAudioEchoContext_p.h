#pragma once

#include "CVxBaseEffectContext.h"
#include "VxFloatChannels_p.h"

#include <cstdint>
#include <memory>

// The state that one use of "audio_echo" keeps from render to render: the feedback comb's delay
// line of delayFrames frames, frame-interleaved, and the frame where the next run starts. Used by
// the rendering thread of its effect only.
class CVxAudioEchoContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioEchoContext(IVxEffectDescriptor* descriptor);

    // Ready for the delay and channel count. A line built for others is dropped ("Incompatible echo
    // context! Reinitialize") and a silent one built; false when it cannot be allocated.
    bool prepare(std::int32_t delayFrames, std::int32_t channelCount);

    // y[t] = x[t] + decay * y[t - D] over frames frames of every channel, continuing the line.
    // Input and output may be the same samples.
    void process(const SVxFloatChannel* input, const SVxFloatChannel* output, std::uint32_t frames, float decay);

    std::int32_t delayFrames() const { return m_delayFrames; }

protected:
    // Back to the state of a new context: nothing built.
    void OnReset(void* argument1, void* argument2, void* argument3) override;

private:
    void clear();

    std::int32_t m_delayFrames = 0;
    std::int32_t m_channelCount = 0;
    std::unique_ptr<float[]> m_line;
    std::uint32_t m_position = 0;
};
