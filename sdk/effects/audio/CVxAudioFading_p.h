#pragma once

#include "CVxBaseAudioEffect.h"

// "audio_fading", the default audio transition: the two stereo inputs weighed by 1 - p and p, where
// p is the progress parameter 100 at the first frame and moves by parameter 200 from each frame to
// the next (0: the same p throughout); with a cut c of parameter 201 inside (0, 1), by
// max(1 - p / c, 0) and max((p - c) / (1 - c), 0) instead: a dip through silence at the cut.
class CVxAudioFading : public CVxBaseAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override;
    bool IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        std::int32_t value, std::uint32_t* passIndex) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;
};
