#pragma once

#include "CVxMonoOrStereoAudioEffect_p.h"
#include "VxAudioEqBands_p.h"

#include <array>

// "audio_equalizer": thirty band-pass filters whose outputs, each weighed by its band's gain
// (parameters 100 to 3000, dB), are added to a quarter of the dry signal, all after the overall
// gain (3100, dB); the result is clipped to [-1, 1]. The filter history belongs to the effect and
// runs on across renders. Used by one rendering thread at a time.
class CVxAudioEq : public CVxMonoOrStereoAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    // When every gain is within 0.001 dB of 0: the bank itself would not give unity there.
    bool IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        std::int32_t value, std::uint32_t* passIndex) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;

private:
    static constexpr int kParamCount = kVxAudioEqBandCount + 1;

    // One band's last three inputs and outputs of one channel, indexed through m_current,
    // m_previous and m_beforePrevious.
    struct SHistory {
        float x[3] = {};
        float y[3] = {};
    };

    float filterFrame(int channel, float input, const std::array<float, kVxAudioEqBandCount>& weights, float preamp);

    SHistory m_history[kVxAudioEqBandCount][2];
    int m_current = 2;
    int m_previous = 1;
    int m_beforePrevious = 0;
};
