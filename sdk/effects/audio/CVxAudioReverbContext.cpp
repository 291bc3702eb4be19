#include "CVxAudioReverbContext_p.h"

CVxAudioReverbContext::CVxAudioReverbContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

void CVxAudioReverbContext::clear()
{
    m_sampleRate = 0;
    m_channelCount = 0;
    for (std::unique_ptr<CVxAudioReverbUnit>& unit : m_units)
        unit.reset();
}

void CVxAudioReverbContext::build(std::int32_t sampleRate, std::int32_t channelCount, const SVxReverbUnitParams& params)
{
    clear();
    for (int c = 0; c < channelCount; ++c)
        m_units[c] = std::make_unique<CVxAudioReverbUnit>(params);
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
}

void CVxAudioReverbContext::OnReset(void*, void*, void*)
{
    clear();
}
