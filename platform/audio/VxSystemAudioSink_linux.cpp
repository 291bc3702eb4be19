#include "VxSystemAudioSink.h"

#include "CVxAlsaAudioSink.h"
#include "CVxNullAudioSink.h"

#include <cstdlib>
#include <cstring>

namespace {

const char alsaDefaultDevice[] = "default";

bool nullDeviceChosen()
{
    const char* choice = std::getenv("VX_AUDIO_OUTPUT");
    return choice && std::strcmp(choice, "null") == 0;
}

} // namespace

std::unique_ptr<IVxAudioSink> VxOpenSystemAudioSink(const SVxAudioSinkFormat& format, VxAudioBufferPlayed played)
{
    if (!nullDeviceChosen()) {
        std::unique_ptr<IVxAudioSink> alsa = CVxAlsaAudioSink::open(alsaDefaultDevice, format, played);
        if (alsa)
            return alsa;
    }
    return CVxNullAudioSink::open(format, std::move(played));
}

SVxAudioDeviceCaps VxProbeSystemAudioDevice()
{
    if (!nullDeviceChosen()) {
        SVxAudioDeviceCaps alsa = CVxAlsaAudioSink::probe(alsaDefaultDevice);
        if (!alsa.sampleSizes.empty())
            return alsa;
    }
    return CVxNullAudioSink::caps();
}
