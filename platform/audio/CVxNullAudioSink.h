#pragma once

#include "IVxAudioSink.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// A device without sound: each buffer "plays" for as long as its frames last at the format's rate,
// back to back on the monotonic clock, so positions and ends of stream behave as on a real device.
// Its pacing thread only reports played buffers; everything else runs on the owner's thread.
class CVxNullAudioSink final : public IVxAudioSink {
public:
    // Null when the format is not playable.
    static std::unique_ptr<IVxAudioSink> open(const SVxAudioSinkFormat& format, VxAudioBufferPlayed played);

    CVxNullAudioSink(const SVxAudioSinkFormat& format, VxAudioBufferPlayed played);
    ~CVxNullAudioSink() override;

    int queue(const void* data, std::size_t bytes) override;
    void reset() override;

    // What the null device takes: every playable format at the common rates.
    static SVxAudioDeviceCaps caps();

private:
    using Clock = std::chrono::steady_clock;

    void pace();

    const long long m_bytesPerSecond;
    const VxAudioBufferPlayed m_played;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // When each queued buffer ends, oldest first.
    std::deque<Clock::time_point> m_ends;
    bool m_closing = false;
    std::thread m_pacer;
};
