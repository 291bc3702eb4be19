#pragma once

#include "CVxBaseEffectContext.h"

#include <cstdint>
#include <memory>

namespace soundtouch {
class SoundTouch;
}

// How "audio_soundtouch" changes the sound: tempo and rate in percent, pitch in semitones, and
// the speech mode's shorter splicing windows.
struct SVxTempoPitchChange {
    double tempo = 0;
    double pitch = 0;
    double rate = 0;
    bool speech = false;
};

// The state that one use of "audio_soundtouch" keeps from render to render: the SoundTouch
// processor, which buffers audio, and the rate and channel count it is set up for (0 when not).
// Used by the rendering thread of its effect only.
class CVxAudioSoundTouchContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioSoundTouchContext(IVxEffectDescriptor* descriptor);

    bool isSetUp() const { return m_sampleRate != 0; }
    bool isSetUpFor(std::int32_t sampleRate, std::int32_t channelCount) const
    {
        return m_sampleRate == sampleRate && m_channelCount == channelCount;
    }
    std::int32_t sampleRate() const { return m_sampleRate; }
    std::int32_t channelCount() const { return m_channelCount; }

    // Ready for the rate and channel count. Set up for them already, only tempo and rate are
    // applied again: the pitch waits for the next set-up. Set up for others, the processor is
    // made anew ("Incompatible change pitch context! Reinitialize").
    void prepare(std::int32_t sampleRate, std::int32_t channelCount, const SVxTempoPitchChange& change);

    soundtouch::SoundTouch& processor() { return *m_processor; }

protected:
    // Empties the processor; the next render sets it up again.
    void OnReset(void* argument1, void* argument2, void* argument3) override;

private:
    // Out of line, where SoundTouch's type is complete.
    ~CVxAudioSoundTouchContext() override;

    void setUp(std::int32_t sampleRate, std::int32_t channelCount, const SVxTempoPitchChange& change);

    std::int32_t m_sampleRate = 0;
    std::int32_t m_channelCount = 0;
    std::unique_ptr<soundtouch::SoundTouch> m_processor;
};
