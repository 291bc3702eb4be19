#pragma once

#include "CVxAudioReverbUnit_p.h"
#include "CVxBaseEffectContext.h"

#include <cstdint>
#include <memory>

// The state that one use of "audio_reverb" keeps from render to render: one reverb unit per
// channel, built for a rate and channel count. Used by the rendering thread of its effect only.
class CVxAudioReverbContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioReverbContext(IVxEffectDescriptor* descriptor);

    bool isBuiltFor(std::int32_t sampleRate, std::int32_t channelCount) const
    {
        return m_sampleRate == sampleRate && m_channelCount == channelCount;
    }
    bool isBuilt() const { return m_sampleRate != 0; }
    // New units, one per channel, from the parameters; whatever was built before is dropped.
    void build(std::int32_t sampleRate, std::int32_t channelCount, const SVxReverbUnitParams& params);

    CVxAudioReverbUnit& unit(int channel) { return *m_units[std::size_t(channel)]; }

protected:
    // Back to the state of a new context: nothing built.
    void OnReset(void* argument1, void* argument2, void* argument3) override;

private:
    void clear();

    std::int32_t m_sampleRate = 0;
    std::int32_t m_channelCount = 0;
    std::unique_ptr<CVxAudioReverbUnit> m_units[2];
};
