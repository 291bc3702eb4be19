#include "CVxAlsaAudioSink.h"

#include "VxPlatformFloatingPoint.h"

#include <chrono>

namespace {

snd_pcm_format_t alsaFormatOf(const SVxAudioSinkFormat& format)
{
    const bool isSigned = format.sampleType == EVxAudioSinkSampleType::SignedInteger;
    switch (format.bitsPerSample) {
    case 8:
        return isSigned ? SND_PCM_FORMAT_S8 : SND_PCM_FORMAT_U8;
    case 16:
        return isSigned ? SND_PCM_FORMAT_S16_LE : SND_PCM_FORMAT_U16_LE;
    default:
        if (format.sampleType == EVxAudioSinkSampleType::FloatingPoint)
            return SND_PCM_FORMAT_FLOAT_LE;
        return isSigned ? SND_PCM_FORMAT_S32_LE : SND_PCM_FORMAT_U32_LE;
    }
}

// Playback starts with the first period, not when the device's whole buffer is full.
bool startAtFirstPeriod(snd_pcm_t* pcm)
{
    snd_pcm_uframes_t bufferFrames = 0;
    snd_pcm_uframes_t periodFrames = 0;
    if (snd_pcm_get_params(pcm, &bufferFrames, &periodFrames) < 0)
        return false;
    snd_pcm_sw_params_t* params = nullptr;
    snd_pcm_sw_params_alloca(&params);
    return snd_pcm_sw_params_current(pcm, params) >= 0
        && snd_pcm_sw_params_set_start_threshold(pcm, params, periodFrames) >= 0 && snd_pcm_sw_params(pcm, params) >= 0;
}

constexpr unsigned probedRates[] = { 11025, 22050, 44100, 48000, 96000 };

struct SProbedFormat {
    snd_pcm_format_t format;
    unsigned bits;
    unsigned type;
};

constexpr SProbedFormat probedFormats[] = {
    { SND_PCM_FORMAT_U8, 8, 2 },
    { SND_PCM_FORMAT_S8, 8, 1 },
    { SND_PCM_FORMAT_S16_LE, 16, 1 },
    { SND_PCM_FORMAT_U16_LE, 16, 2 },
    { SND_PCM_FORMAT_S32_LE, 32, 1 },
    { SND_PCM_FORMAT_U32_LE, 32, 2 },
    { SND_PCM_FORMAT_FLOAT_LE, 32, 3 },
};

void addOnce(std::vector<std::uint32_t>& list, unsigned value)
{
    for (unsigned present : list) {
        if (present == value)
            return;
    }
    list.push_back(value);
}

} // namespace

std::unique_ptr<IVxAudioSink> CVxAlsaAudioSink::open(
    const std::string& device, const SVxAudioSinkFormat& format, VxAudioBufferPlayed played)
{
    if (!VxIsPlayableAudioSinkFormat(format))
        return nullptr;
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    // Resampling allowed; 100 ms of device buffer lies well under the caller's own queue.
    const int set = snd_pcm_set_params(pcm, alsaFormatOf(format), SND_PCM_ACCESS_RW_INTERLEAVED,
        static_cast<unsigned>(format.channelCount), static_cast<unsigned>(format.sampleRate), 1, 100000);
    if (set < 0 || !startAtFirstPeriod(pcm)) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<CVxAlsaAudioSink>(pcm, format.bytesPerFrame(), std::move(played));
}

SVxAudioDeviceCaps CVxAlsaAudioSink::probe(const std::string& device)
{
    SVxAudioDeviceCaps caps;
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return caps;
    snd_pcm_hw_params_t* params = nullptr;
    snd_pcm_hw_params_alloca(&params);
    if (snd_pcm_hw_params_any(pcm, params) < 0) {
        snd_pcm_close(pcm);
        return caps;
    }
    for (unsigned rate : probedRates) {
        if (snd_pcm_hw_params_test_rate(pcm, params, rate, 0) == 0)
            caps.sampleRates.push_back(rate);
    }
    for (unsigned channels : { 1u, 2u }) {
        if (snd_pcm_hw_params_test_channels(pcm, params, channels) == 0)
            caps.channelCounts.push_back(channels);
    }
    for (const SProbedFormat& probed : probedFormats) {
        if (snd_pcm_hw_params_test_format(pcm, params, probed.format) != 0)
            continue;
        addOnce(caps.sampleSizes, probed.bits);
        addOnce(caps.sampleTypes, probed.type);
    }
    snd_pcm_close(pcm);
    return caps;
}

CVxAlsaAudioSink::CVxAlsaAudioSink(snd_pcm_t* pcm, int bytesPerFrame, VxAudioBufferPlayed played)
    : m_pcm(pcm)
    , m_bytesPerFrame(bytesPerFrame)
    , m_played(std::move(played))
    , m_feeder([this] { feed(); })
{
}

CVxAlsaAudioSink::~CVxAlsaAudioSink()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_feeder.join();
    snd_pcm_drop(m_pcm);
    snd_pcm_close(m_pcm);
}

int CVxAlsaAudioSink::queue(const void* data, std::size_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_error < 0)
            return m_error;
        const auto frames = static_cast<snd_pcm_uframes_t>(bytes / static_cast<std::size_t>(m_bytesPerFrame));
        m_buffers.push_back({ static_cast<const unsigned char*>(data), frames, 0, 0 });
    }
    m_changed.notify_all();
    return 0;
}

void CVxAlsaAudioSink::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    snd_pcm_drop(m_pcm);
    snd_pcm_prepare(m_pcm);
    m_buffers.clear();
    m_framesWritten = 0;
}

void CVxAlsaAudioSink::feed()
{
    VxPlatformClearFlushToZero();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_closing) {
        if (m_buffers.empty()) {
            m_changed.wait(lock);
            continue;
        }
        writeQueued();
        reportPlayed();
        // The device has no room or is still sounding: look again within a fraction of a period.
        m_changed.wait_for(lock, std::chrono::milliseconds(5));
    }
}

void CVxAlsaAudioSink::writeQueued()
{
    for (SQueuedBuffer& buffer : m_buffers) {
        if (buffer.framesWritten == buffer.frames)
            continue;
        snd_pcm_sframes_t written = snd_pcm_writei(
            m_pcm, buffer.data + buffer.framesWritten * m_bytesPerFrame, buffer.frames - buffer.framesWritten);
        if (written == -EAGAIN)
            return;
        if (written < 0)
            written = snd_pcm_recover(m_pcm, static_cast<int>(written), 1);
        if (written < 0) {
            // The owner learns of it, and logs it, when it queues its next buffer.
            m_error = static_cast<int>(written);
            return;
        }
        buffer.framesWritten += static_cast<snd_pcm_uframes_t>(written);
        m_framesWritten += static_cast<snd_pcm_uframes_t>(written);
        if (buffer.framesWritten < buffer.frames)
            return;
        buffer.endFrame = m_framesWritten;
    }
    // Everything is with the device: a stream shorter than one period must still start.
    if (snd_pcm_state(m_pcm) == SND_PCM_STATE_PREPARED)
        snd_pcm_start(m_pcm);
}

void CVxAlsaAudioSink::reportPlayed()
{
    snd_pcm_sframes_t delay = 0;
    // A device that ran dry (or failed) has sounded all it was given.
    if (snd_pcm_delay(m_pcm, &delay) < 0 || delay < 0)
        delay = 0;
    const snd_pcm_uframes_t played = m_framesWritten - static_cast<snd_pcm_uframes_t>(delay);
    while (!m_buffers.empty()) {
        const SQueuedBuffer& oldest = m_buffers.front();
        if (oldest.framesWritten < oldest.frames || oldest.endFrame > played)
            return;
        m_buffers.pop_front();
        m_played();
    }
}
