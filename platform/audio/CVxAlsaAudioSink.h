#pragma once

#include "IVxAudioSink.h"

#include <alsa/asoundlib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// A device of ALSA. The device is opened non-blocking: a feeder thread hands the queued buffers to it
// as it has room and reports a buffer played once the device's delay shows that its last frame has
// sounded. Every call on the PCM handle is made under the sink's mutex.
class CVxAlsaAudioSink final : public IVxAudioSink {
public:
    // Null when the device does not open or does not take the format.
    static std::unique_ptr<IVxAudioSink> open(
        const std::string& device, const SVxAudioSinkFormat& format, VxAudioBufferPlayed played);
    // What the device takes; empty lists when it does not open.
    static SVxAudioDeviceCaps probe(const std::string& device);

    CVxAlsaAudioSink(snd_pcm_t* pcm, int bytesPerFrame, VxAudioBufferPlayed played);
    ~CVxAlsaAudioSink() override;

    int queue(const void* data, std::size_t bytes) override;
    void reset() override;

private:
    struct SQueuedBuffer {
        const unsigned char* data;
        snd_pcm_uframes_t frames;
        snd_pcm_uframes_t framesWritten;
        // The device frame count at which the buffer's last frame has been played.
        snd_pcm_uframes_t endFrame;
    };

    void feed();
    void writeQueued();
    void reportPlayed();

    snd_pcm_t* const m_pcm;
    const int m_bytesPerFrame;
    const VxAudioBufferPlayed m_played;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SQueuedBuffer> m_buffers;
    snd_pcm_uframes_t m_framesWritten = 0;
    // The first write failure that recovery could not mend; later buffers are refused with it.
    int m_error = 0;
    bool m_closing = false;
    std::thread m_feeder;
};
