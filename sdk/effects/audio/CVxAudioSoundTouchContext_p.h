#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxTempoPitchShifter_p.h"

#include <cstdint>
#include <memory>

// The state that one use of "audio_soundtouch" keeps from render to render: the shifter, which
// buffers audio, set up for one rate and channel count (none before the first render and after a
// reset). Used by the rendering thread of its effect only.
class CVxAudioSoundTouchContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioSoundTouchContext(IVxEffectDescriptor* descriptor);

    bool isSetUp() const { return bool(m_shifter); }
    bool isSetUpFor(std::int32_t sampleRate, std::int32_t channelCount) const
    {
        return m_shifter && m_shifter->sampleRate() == sampleRate && m_shifter->channels() == channelCount;
    }
    std::int32_t sampleRate() const { return m_shifter ? m_shifter->sampleRate() : 0; }
    std::int32_t channelCount() const { return m_shifter ? m_shifter->channels() : 0; }

    // Ready for the rate and channel count. Set up for them already, only tempo and rate are
    // applied again: the pitch waits for the next set-up. Set up for others, the shifter is made
    // anew ("Incompatible change pitch context! Reinitialize").
    void prepare(std::int32_t sampleRate, std::int32_t channelCount, const SVxTempoPitchChange& change);

    // Only once set up.
    CVxTempoPitchShifter& shifter() { return *m_shifter; }
    soundtouch::SoundTouch& processor() { return m_shifter->processor(); }

protected:
    // Forgets what the shifter holds; the next render sets it up again.
    void OnReset(void* argument1, void* argument2, void* argument3) override;

private:
    ~CVxAudioSoundTouchContext() override;

    std::unique_ptr<CVxTempoPitchShifter> m_shifter;
};
