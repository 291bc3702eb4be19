#pragma once

#include "CVxBaseAudioEffect.h"

// "audio_mixer": weighs each stereo input through its own gain matrix, from the four float arrays
// -100 (left to left), -200 (left to right), -300 (right to right) and -400 (right to left), and sums
// the results; an array too short for an input gives that input the identity's entry.
class CVxAudioMixer : public CVxBaseAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override;
    bool IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        std::int32_t value, std::uint32_t* passIndex) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;
};
