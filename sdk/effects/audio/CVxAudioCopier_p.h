#pragma once

#include "CVxAudioCopierConverterCache_p.h"
#include "CVxBaseAudioEffect.h"

// "audio_copier": converts a buffer to the sample format of parameter 100 and the channel count of
// parameter 200, at its own rate and length, optionally routing channels through the integer array
// -100 (for each output channel the input channel that feeds it). Keeps its converters in a cache.
class CVxAudioCopier : public CVxBaseAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override;
    bool IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        std::int32_t value, std::uint32_t* passIndex) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;

private:
    // The cached converter for the conversion, built on a miss; null when it cannot be built.
    SwrContext* converterFor(const SVxAudioConversion& conversion);

    CVxAudioCopierConverterCache m_converters;
};
