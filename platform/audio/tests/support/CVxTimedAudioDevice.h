#pragma once

#include "CVxNullAudioSink.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// A sound device for tests: the null device, which plays in real time, with a record of every buffer
// queued and of the moment it starts to sound (buffers play back to back, a buffer queued to an idle
// device at once). It can refuse to open. Its sinks may be used from any thread; the device must
// outlive them.
class CVxTimedAudioDevice {
public:
    using Clock = std::chrono::steady_clock;

    struct SBuffer {
        std::vector<unsigned char> bytes;
        Clock::time_point soundsAt;
    };

    VxAudioSinkOpener opener()
    {
        return [this](const SVxAudioSinkFormat& format, VxAudioBufferPlayed played) -> std::unique_ptr<IVxAudioSink> {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                ++m_openCount;
                if (refuseOpen)
                    return nullptr;
                m_formats.push_back(format);
            }
            std::unique_ptr<IVxAudioSink> sink = CVxNullAudioSink::open(format, std::move(played));
            if (!sink)
                return nullptr;
            return std::make_unique<CSink>(*this, std::move(sink), format);
        };
    }

    std::atomic<bool> refuseOpen { false };

    int openCount() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_openCount;
    }
    std::vector<SVxAudioSinkFormat> openedFormats() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_formats;
    }
    std::vector<SBuffer> buffers() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_buffers;
    }
    // Every byte queued since the last open, in order.
    std::vector<unsigned char> stream() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<unsigned char> bytes;
        for (std::size_t i = m_firstOfOpen; i < m_buffers.size(); ++i)
            bytes.insert(bytes.end(), m_buffers[i].bytes.begin(), m_buffers[i].bytes.end());
        return bytes;
    }
    // When the first byte that is not 0 at or after `fromByte` of the stream since the last open
    // sounds; none while there is none.
    std::optional<Clock::time_point> firstSoundAfter(std::size_t fromByte = 0) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t offset = 0;
        for (std::size_t i = m_firstOfOpen; i < m_buffers.size(); ++i) {
            const SBuffer& buffer = m_buffers[i];
            for (std::size_t b = 0; b < buffer.bytes.size(); ++b) {
                if (offset + b < fromByte || buffer.bytes[b] == 0)
                    continue;
                const auto frame = static_cast<long long>(b / std::size_t(m_format.bytesPerFrame()));
                return buffer.soundsAt + std::chrono::nanoseconds(frame * 1000000000LL / m_format.sampleRate);
            }
            offset += buffer.bytes.size();
        }
        return std::nullopt;
    }
    // Waits until the condition holds of the device; false after `limit`.
    bool waitUntil(const std::function<bool(const CVxTimedAudioDevice&)>& done, std::chrono::milliseconds limit)
    {
        const Clock::time_point giveUp = Clock::now() + limit;
        std::unique_lock<std::mutex> lock(m_mutex);
        while (true) {
            lock.unlock();
            if (done(*this))
                return true;
            lock.lock();
            if (m_changed.wait_until(lock, giveUp) == std::cv_status::timeout) {
                lock.unlock();
                return done(*this);
            }
        }
    }

private:
    class CSink final : public IVxAudioSink {
    public:
        CSink(CVxTimedAudioDevice& device, std::unique_ptr<IVxAudioSink> sink, const SVxAudioSinkFormat& format)
            : m_device(device)
            , m_sink(std::move(sink))
        {
            const std::lock_guard<std::mutex> lock(m_device.m_mutex);
            m_device.m_format = format;
            m_device.m_firstOfOpen = m_device.m_buffers.size();
            m_device.m_soundingEnd = {};
        }
        int queue(const void* data, std::size_t bytes) override
        {
            {
                const std::lock_guard<std::mutex> lock(m_device.m_mutex);
                const auto* first = static_cast<const unsigned char*>(data);
                const Clock::time_point start = std::max(Clock::now(), m_device.m_soundingEnd);
                const long long bytesPerSecond
                    = static_cast<long long>(m_device.m_format.bytesPerFrame()) * m_device.m_format.sampleRate;
                m_device.m_soundingEnd
                    = start + std::chrono::nanoseconds(static_cast<long long>(bytes) * 1000000000LL / bytesPerSecond);
                m_device.m_buffers.push_back({ std::vector<unsigned char>(first, first + bytes), start });
            }
            m_device.m_changed.notify_all();
            return m_sink->queue(data, bytes);
        }
        void reset() override
        {
            m_sink->reset();
            const std::lock_guard<std::mutex> lock(m_device.m_mutex);
            m_device.m_soundingEnd = {};
        }

    private:
        CVxTimedAudioDevice& m_device;
        std::unique_ptr<IVxAudioSink> m_sink;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_openCount = 0;
    std::vector<SVxAudioSinkFormat> m_formats;
    SVxAudioSinkFormat m_format;
    std::vector<SBuffer> m_buffers;
    std::size_t m_firstOfOpen = 0;
    Clock::time_point m_soundingEnd {};
};
