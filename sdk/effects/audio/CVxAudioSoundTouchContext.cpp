#include "CVxAudioSoundTouchContext_p.h"

#include "CVxMessageLogger.h"

#include <SoundTouch.h>

namespace {

constexpr int kSpeechSequenceMs = 40;
constexpr int kSpeechSeekWindowMs = 15;
constexpr int kSpeechOverlapMs = 8;

} // namespace

CVxAudioSoundTouchContext::CVxAudioSoundTouchContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
    , m_processor(std::make_unique<soundtouch::SoundTouch>())
{
}

CVxAudioSoundTouchContext::~CVxAudioSoundTouchContext() = default;

void CVxAudioSoundTouchContext::setUp(
    std::int32_t sampleRate, std::int32_t channelCount, const SVxTempoPitchChange& change)
{
    soundtouch::SoundTouch& st = *m_processor;
    st.setSampleRate(std::uint32_t(sampleRate));
    st.setChannels(std::uint32_t(channelCount));
    st.setTempoChange(change.tempo);
    st.setPitchSemiTones(change.pitch);
    st.setRateChange(change.rate);
    st.setSetting(SETTING_USE_QUICKSEEK, 1);
    st.setSetting(SETTING_USE_AA_FILTER, 0);
    if (change.speech) {
        st.setSetting(SETTING_SEQUENCE_MS, kSpeechSequenceMs);
        st.setSetting(SETTING_SEEKWINDOW_MS, kSpeechSeekWindowMs);
        st.setSetting(SETTING_OVERLAP_MS, kSpeechOverlapMs);
    }
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
}

void CVxAudioSoundTouchContext::prepare(
    std::int32_t sampleRate, std::int32_t channelCount, const SVxTempoPitchChange& change)
{
    if (isSetUpFor(sampleRate, channelCount)) {
        m_processor->setRateChange(change.rate);
        m_processor->setTempoChange(change.tempo);
        return;
    }
    if (isSetUp()) {
        CVxMessageLogger().info("Incompatible change pitch context! Reinitialize");
        m_processor = std::make_unique<soundtouch::SoundTouch>();
    }
    setUp(sampleRate, channelCount, change);
}

void CVxAudioSoundTouchContext::OnReset(void*, void*, void*)
{
    m_processor->clear();
    m_sampleRate = 0;
    m_channelCount = 0;
}
