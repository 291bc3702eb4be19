#pragma once

#include "CVxMonoOrStereoAudioEffect_p.h"

// "audio_soundtouch": tempo (100, percent), pitch (200, semitones) and playback rate (300, percent)
// through the SoundTouch processor in the context, optionally tuned for speech (400); tempo
// enabled (500) false counts the tempo as unchanged. The processor buffers, so a render may give
// fewer frames than it took or none, and Flush hands out the rest at the end of a clip.
class CVxAudioSoundTouch : public CVxMonoOrStereoAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    // When tempo, pitch and rate are all exactly unchanged, whatever 400 and 500 say.
    bool IsPassThrough(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        std::int32_t value, std::uint32_t* passIndex) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;
    void FlushContext(IVxEffectContext* context, void* argument, IVxAudioSamples** out) override;
};
