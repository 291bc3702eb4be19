#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioSamples.h"
#include "VxSwresample_p.h"

class CVxAudioSourceEffects;

// Brings mixed playback buffers to the sample format and channel count the sound output takes.
// Its FFmpeg converter is kept from buffer to buffer and made again only when what it was set up
// for (read back from the converter itself) differs from what a buffer needs. Lives on the audio
// source's thread.
class CVxAudioOutputConverter {
public:
    CVxAudioOutputConverter() = default;
    CVxAudioOutputConverter(const CVxAudioOutputConverter&) = delete;
    CVxAudioOutputConverter& operator=(const CVxAudioOutputConverter&) = delete;

    // 1024 samples of the input in format and channels at the input's rate; null (logged) when the
    // converter cannot be made or fails.
    CVxComPtr<IVxAudioSamples> convert(
        IVxAudioSamples* input, int format, int channels, const CVxAudioSourceEffects& effects);

    // The converter kept now, or null.
    const SwrContext* converter() const { return m_converter.get(); }

private:
    bool keepsSettingsFor(IVxAudioSamples* input, int format, int channels) const;
    bool makeConverter(IVxAudioSamples* input, int format, int channels);

    VxSwrContextPtr m_converter;
};
