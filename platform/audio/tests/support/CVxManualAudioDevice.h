#pragma once

#include "IVxAudioSink.h"

#include <deque>
#include <vector>

// A sound device for tests that plays a buffer only when the test says so. It records what its user
// queued and can refuse to open or to take buffers. Everything runs on the test's thread; the device
// must outlive the sinks it opens.
class CVxManualAudioDevice {
public:
    VxAudioSinkOpener opener()
    {
        return [this](const SVxAudioSinkFormat& format, VxAudioBufferPlayed played) -> std::unique_ptr<IVxAudioSink> {
            ++openCount;
            if (refuseOpen)
                return nullptr;
            openedFormat = format;
            m_played = std::move(played);
            isOpen = true;
            return std::make_unique<CSink>(*this);
        };
    }

    // Reports the oldest queued buffer played.
    void playOldest()
    {
        queued.pop_front();
        m_played();
    }

    bool refuseOpen = false;
    // A negative device error for every further buffer, or 0.
    int queueError = 0;

    int openCount = 0;
    int resetCount = 0;
    bool isOpen = false;
    SVxAudioSinkFormat openedFormat;
    // The bytes of every buffer queued and not yet played or dropped, oldest first.
    std::deque<std::vector<unsigned char>> queued;

private:
    class CSink final : public IVxAudioSink {
    public:
        explicit CSink(CVxManualAudioDevice& device)
            : m_device(device)
        {
        }
        ~CSink() override
        {
            m_device.queued.clear();
            m_device.isOpen = false;
        }
        int queue(const void* data, std::size_t bytes) override
        {
            if (m_device.queueError < 0)
                return m_device.queueError;
            const auto* first = static_cast<const unsigned char*>(data);
            m_device.queued.emplace_back(first, first + bytes);
            return 0;
        }
        void reset() override
        {
            ++m_device.resetCount;
            m_device.queued.clear();
        }

    private:
        CVxManualAudioDevice& m_device;
    };

    VxAudioBufferPlayed m_played;
};
