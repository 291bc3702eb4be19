#pragma once

#include "CVxMonoOrStereoAudioEffect_p.h"

// "audio_wahwah": a resonant low-pass whose cut-off an LFO sweeps on a logarithmic scale. LFO
// frequency (100), start phase (200), depth (300) and frequency offset (500) take effect when the
// context is built for a rate and channel count; the resonance (400) is read at every render.
class CVxAudioWahwah : public CVxMonoOrStereoAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;
};
