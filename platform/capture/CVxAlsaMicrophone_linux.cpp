#include "CVxAlsaMicrophone.h"
#include "VxMonotonicClock_p.h"

#include <cerrno>
#include <ctime>

std::unique_ptr<IVxMicrophone> CVxAlsaMicrophone::open(const std::string& device, const SVxMicrophoneFormat& requested)
{
    if (requested.sampleRate <= 0 || requested.channelCount < 1 || requested.channelCount > 2)
        return nullptr;
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    // Resampling allowed, so the request is what the reader gets; 100 ms of device buffer.
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(requested.channelCount),
            unsigned(requested.sampleRate), 1, 100000)
            < 0
        || snd_pcm_start(pcm) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<CVxAlsaMicrophone>(pcm, requested);
}

CVxAlsaMicrophone::CVxAlsaMicrophone(snd_pcm_t* pcm, const SVxMicrophoneFormat& format)
    : m_pcm(pcm)
    , m_format(format)
{
}

CVxAlsaMicrophone::~CVxAlsaMicrophone()
{
    snd_pcm_close(m_pcm);
}

int CVxAlsaMicrophone::read(std::int16_t* samples, int maxFrames, int timeoutMs, std::int64_t* timeUs)
{
    if (maxFrames <= 0)
        return 0;
    const int ready = snd_pcm_wait(m_pcm, timeoutMs);
    if (ready == 0)
        return 0;
    if (ready < 0 && snd_pcm_recover(m_pcm, ready, 1) < 0)
        return ready;
    snd_pcm_sframes_t frames = snd_pcm_readi(m_pcm, samples, snd_pcm_uframes_t(maxFrames));
    if (frames == -EAGAIN)
        return 0;
    if (frames < 0) {
        const int recovered = snd_pcm_recover(m_pcm, int(frames), 1);
        if (recovered < 0)
            return recovered;
        snd_pcm_start(m_pcm);
        return 0;
    }
    // The frames read end at the device's delay before now.
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(m_pcm, &delay) < 0 || delay < 0)
        delay = 0;
    if (timeUs)
        *timeUs = VxMonotonicNowUs() - (std::int64_t(frames) + delay) * 1000000 / m_format.sampleRate;
    return int(frames);
}
