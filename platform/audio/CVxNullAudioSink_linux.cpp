#include "CVxNullAudioSink.h"

#include "VxPlatformFloatingPoint.h"

#include <algorithm>

std::unique_ptr<IVxAudioSink> CVxNullAudioSink::open(const SVxAudioSinkFormat& format, VxAudioBufferPlayed played)
{
    if (!VxIsPlayableAudioSinkFormat(format))
        return nullptr;
    return std::make_unique<CVxNullAudioSink>(format, std::move(played));
}

CVxNullAudioSink::CVxNullAudioSink(const SVxAudioSinkFormat& format, VxAudioBufferPlayed played)
    : m_bytesPerSecond(static_cast<long long>(format.bytesPerFrame()) * format.sampleRate)
    , m_played(std::move(played))
    , m_pacer([this] { pace(); })
{
}

CVxNullAudioSink::~CVxNullAudioSink()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_pacer.join();
}

int CVxNullAudioSink::queue(const void*, std::size_t bytes)
{
    const auto duration = std::chrono::nanoseconds(static_cast<long long>(bytes) * 1000000000LL / m_bytesPerSecond);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A buffer queued after the device ran dry starts now, not where the last one ended.
        const Clock::time_point start = m_ends.empty() ? Clock::now() : std::max(Clock::now(), m_ends.back());
        m_ends.push_back(start + duration);
    }
    m_changed.notify_all();
    return 0;
}

void CVxNullAudioSink::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ends.clear();
}

void CVxNullAudioSink::pace()
{
    VxPlatformClearFlushToZero();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_closing) {
        if (m_ends.empty()) {
            m_changed.wait(lock);
            continue;
        }
        const Clock::time_point end = m_ends.front();
        if (Clock::now() < end) {
            m_changed.wait_until(lock, end);
            continue;
        }
        m_ends.pop_front();
        // Under the lock, so that a reset that has returned is never followed by a report.
        m_played();
    }
}

SVxAudioDeviceCaps CVxNullAudioSink::caps()
{
    return { { 11025, 22050, 44100, 48000, 96000 }, { 1, 2 }, { 8, 16, 32 }, { 1, 2, 3 } };
}
