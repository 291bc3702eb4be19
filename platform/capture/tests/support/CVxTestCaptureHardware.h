#pragma once

#include "IVxCaptureHardware.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

// Capture hardware for tests: cameras that deliver generated YUYV pictures and a microphone that
// delivers a sine tone, both in real time on the monotonic clock, as devices would. A test lists
// the cameras before the hardware is used; any thread may use it after that.
//
// Picture i of a camera: luma 200 on the left half and 40 on the right half, except the 16x16
// block at the top left, whose luma is VxTestCameraFrameMark(i); chroma 128.
class CVxTestCaptureHardware final : public IVxCaptureHardware {
public:
    using Clock = std::chrono::steady_clock;

    struct SCamera {
        std::string name;
        SVxCameraFormat format;
        // openCamera gives null for it.
        bool refuseOpen = false;
        // After this many pictures readFrame fails with -EIO; negative: never.
        int failAfter = -1;
    };

    static int frameMark(std::int64_t index) { return int(16 + index % 200); }
    static std::int16_t toneSample(std::int64_t frame, int sampleRate, double frequency)
    {
        const double phase = 2.0 * 3.14159265358979323846 * frequency * double(frame) / double(sampleRate);
        return std::int16_t(std::lround(16384.0 * std::sin(phase)));
    }

    std::vector<SCamera> cameraList;
    bool microphonePresent = true;
    double toneFrequency = 440.0;

    int cameraOpenCount() const { return m_cameraOpens.load(); }
    int microphoneOpenCount() const { return m_microphoneOpens.load(); }

    std::vector<SVxCameraInfo> cameras() override
    {
        std::vector<SVxCameraInfo> infos;
        for (const SCamera& camera : cameraList)
            infos.push_back({ camera.name, "test:" + camera.name });
        return infos;
    }

    std::unique_ptr<IVxCamera> openCamera(std::size_t index) override
    {
        if (index >= cameraList.size() || cameraList[index].refuseOpen)
            return nullptr;
        ++m_cameraOpens;
        return std::make_unique<CCamera>(cameraList[index].format, cameraList[index].failAfter);
    }

    std::unique_ptr<IVxMicrophone> openMicrophone(const SVxMicrophoneFormat& requested) override
    {
        if (!microphonePresent || requested.sampleRate <= 0 || requested.channelCount < 1)
            return nullptr;
        ++m_microphoneOpens;
        return std::make_unique<CMicrophone>(requested, toneFrequency);
    }

private:
    static std::int64_t toUs(Clock::time_point time)
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
    }

    class CCamera final : public IVxCamera {
    public:
        CCamera(const SVxCameraFormat& format, int failAfter)
            : m_format(format)
            , m_failAfter(failAfter)
        {
        }
        std::vector<SVxCameraFormat> formats() override { return { m_format }; }
        bool start(const SVxCameraFormat&, SVxCameraFormat* granted) override
        {
            m_start = Clock::now();
            m_index = 0;
            m_streaming = true;
            if (granted)
                *granted = m_format;
            return true;
        }
        void stop() override { m_streaming = false; }
        int readFrame(int timeoutMs, const std::function<void(const SVxCameraFrame&)>& deliver) override
        {
            if (!m_streaming)
                return -EINVAL;
            if (m_failAfter >= 0 && m_index >= m_failAfter)
                return -EIO;
            const auto due = m_start
                + std::chrono::microseconds(
                    m_index * 1000000 * m_format.frameRateDenominator / std::max(m_format.frameRateNumerator, 1));
            if (due > Clock::now() + std::chrono::milliseconds(timeoutMs)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
                return 0;
            }
            std::this_thread::sleep_until(due);
            const int lineSize = m_format.width * 2;
            std::vector<unsigned char> bytes(std::size_t(lineSize) * std::size_t(m_format.height));
            for (int y = 0; y < m_format.height; ++y) {
                for (int x = 0; x < m_format.width; ++x) {
                    unsigned char luma = x < m_format.width / 2 ? 200 : 40;
                    if (x < 16 && y < 16)
                        luma = static_cast<unsigned char>(frameMark(m_index));
                    bytes[std::size_t(y) * lineSize + std::size_t(x) * 2] = luma;
                    bytes[std::size_t(y) * lineSize + std::size_t(x) * 2 + 1] = 128;
                }
            }
            SVxCameraFrame frame;
            frame.data = bytes.data();
            frame.bytes = bytes.size();
            frame.format = m_format;
            frame.lineSize = lineSize;
            frame.timeUs = toUs(due);
            ++m_index;
            deliver(frame);
            return 1;
        }

    private:
        const SVxCameraFormat m_format;
        const int m_failAfter;
        Clock::time_point m_start;
        std::int64_t m_index = 0;
        bool m_streaming = false;
    };

    class CMicrophone final : public IVxMicrophone {
    public:
        CMicrophone(const SVxMicrophoneFormat& format, double frequency)
            : m_format(format)
            , m_frequency(frequency)
            , m_start(Clock::now())
        {
        }
        SVxMicrophoneFormat format() const override { return m_format; }
        int read(std::int16_t* samples, int maxFrames, int timeoutMs, std::int64_t* timeUs) override
        {
            // Sound comes in blocks of 10 ms.
            const int frames = std::min(maxFrames, std::max(m_format.sampleRate / 100, 1));
            const auto blockEnd
                = m_start + std::chrono::microseconds((m_position + frames) * 1000000 / m_format.sampleRate);
            if (blockEnd > Clock::now() + std::chrono::milliseconds(timeoutMs)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
                return 0;
            }
            std::this_thread::sleep_until(blockEnd);
            for (int frame = 0; frame < frames; ++frame) {
                const std::int16_t value = toneSample(m_position + frame, m_format.sampleRate, m_frequency);
                for (int channel = 0; channel < m_format.channelCount; ++channel)
                    samples[frame * m_format.channelCount + channel] = value;
            }
            if (timeUs)
                *timeUs = toUs(m_start) + m_position * 1000000 / m_format.sampleRate;
            m_position += frames;
            return frames;
        }

    private:
        const SVxMicrophoneFormat m_format;
        const double m_frequency;
        const Clock::time_point m_start;
        std::int64_t m_position = 0;
    };

    std::atomic<int> m_cameraOpens { 0 };
    std::atomic<int> m_microphoneOpens { 0 };
};
