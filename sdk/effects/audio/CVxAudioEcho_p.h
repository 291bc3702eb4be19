#pragma once

#include "CVxMonoOrStereoAudioEffect_p.h"

// "audio_echo": a feedback comb, y[t] = x[t] + decay * y[t - D], with D the delay parameter 100 in
// frames and the decay parameter 200. The delay line lives in the context; a new delay or channel
// count starts a new, silent one.
class CVxAudioEcho : public CVxMonoOrStereoAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;
};
