#pragma once

#include "CVxBaseAudioEffect.h"

class IVxAudioEffect;

// "custom_audio_effect": hands each buffer to the renderer the host installed on the context, first
// converted by an internal copier when the renderer does not take its sample format, together with
// the settings' three times. A failing renderer lets the input pass unchanged.
class CVxCustomAudioEffect : public CVxBaseAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;
    void FlushContext(IVxEffectContext* context, void* argument, IVxAudioSamples** out) override;

private:
    // The input in the format, carrying the input's stream time; null when it cannot be converted.
    CVxComPtr<IVxAudioSamples> converted(IVxAudioSamples* input, std::int32_t format);

    // Made on first need, with the effect's own allocator.
    CVxComPtr<IVxAudioEffect> m_copier;
};
