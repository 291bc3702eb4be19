#pragma once

#include "CVxAudioCopierConverter_p.h"
#include "CVxMonoOrStereoAudioEffect_p.h"
#include "CVxNoiseSuppressorBank_p.h"

#include <memory>

// "audio_noise_suppression": removes steady noise through WebRTC's suppressor at the level of
// parameter 100 (1 mild to 4 strongest). The input is resampled to 16000 Hz signed 16-bit planar,
// suppressed in 10-millisecond blocks and resampled back; the suppressors, their carried samples
// and both converters live in the effect, so framing and noise estimate run on across renders.
// Used by one rendering thread at a time.
class CVxAudioNoiseSuppression : public CVxMonoOrStereoAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;

private:
    // Converters for the input's rate, format and channels, rebuilt when those change; false
    // (logged) when they cannot be built.
    bool prepareConverters(IVxAudioSamples* input);
    VxResult suppress(IVxAudioSamples* input, IVxAudioSamples** out);
    void clear();

    std::unique_ptr<CVxAudioCopierConverter> m_toWorking;
    std::unique_ptr<CVxAudioCopierConverter> m_fromWorking;
    CVxNoiseSuppressorBank m_suppressors;
};
