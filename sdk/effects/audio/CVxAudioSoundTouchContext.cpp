#include "CVxAudioSoundTouchContext_p.h"

#include "CVxMessageLogger.h"

CVxAudioSoundTouchContext::CVxAudioSoundTouchContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

CVxAudioSoundTouchContext::~CVxAudioSoundTouchContext() = default;

void CVxAudioSoundTouchContext::prepare(
    std::int32_t sampleRate, std::int32_t channelCount, const SVxTempoPitchChange& change)
{
    if (isSetUpFor(sampleRate, channelCount)) {
        m_shifter->changeTempoAndRate(change);
        return;
    }
    if (isSetUp())
        CVxMessageLogger().info("Incompatible change pitch context! Reinitialize");
    m_shifter = std::make_unique<CVxTempoPitchShifter>(sampleRate, channelCount, change);
}

void CVxAudioSoundTouchContext::OnReset(void*, void*, void*)
{
    m_shifter.reset();
}
