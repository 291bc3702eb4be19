#pragma once

#include "IVxCaptureHardware.h"

#include <alsa/asoundlib.h>

// A capture device of ALSA, opened non-blocking: read waits for sound with snd_pcm_wait and
// recovers from overruns, which lose the sound that did not fit.
class CVxAlsaMicrophone final : public IVxMicrophone {
public:
    // Null when the device does not open or takes no 16-bit format near the request.
    static std::unique_ptr<IVxMicrophone> open(const std::string& device, const SVxMicrophoneFormat& requested);

    CVxAlsaMicrophone(snd_pcm_t* pcm, const SVxMicrophoneFormat& format);
    ~CVxAlsaMicrophone() override;

    SVxMicrophoneFormat format() const override { return m_format; }
    int read(std::int16_t* samples, int maxFrames, int timeoutMs, std::int64_t* timeUs) override;

private:
    snd_pcm_t* const m_pcm;
    const SVxMicrophoneFormat m_format;
};
