#include "CVxNullAudioSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// 44.1 kHz stereo 16-bit: 7056 bytes last 40 ms.
const SVxAudioSinkFormat cdFormat { 2, 16, 44100, EVxAudioSinkSampleType::SignedInteger };
constexpr std::size_t fortyMilliseconds = 7056;

// Collects the times at which a sink reports its buffers played.
class CPlayedTimes {
public:
    VxAudioBufferPlayed callback()
    {
        return [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_times.push_back(steady_clock::now());
            m_changed.notify_all();
        };
    }
    // The times of the first `count` reports; fewer when they do not come within a long wait.
    std::vector<steady_clock::time_point> waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_times.size() >= count; });
        return m_times;
    }
    std::size_t count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_times.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<steady_clock::time_point> m_times;
};

} // namespace

TEST(CVxNullAudioSinkTest, RefusesFormatsNoDeviceTakes)
{
    const SVxAudioSinkFormat refused[] = {
        { 0, 16, 44100, EVxAudioSinkSampleType::SignedInteger },
        { 6, 16, 44100, EVxAudioSinkSampleType::SignedInteger },
        { 2, 12, 44100, EVxAudioSinkSampleType::SignedInteger },
        { 2, 24, 44100, EVxAudioSinkSampleType::SignedInteger },
        { 2, 16, 44100, EVxAudioSinkSampleType::FloatingPoint },
        { 2, 16, 0, EVxAudioSinkSampleType::SignedInteger },
        { 1, 8, -8000, EVxAudioSinkSampleType::UnsignedInteger },
        { 2, 16, 384001, EVxAudioSinkSampleType::SignedInteger },
    };
    CPlayedTimes played;
    for (const SVxAudioSinkFormat& format : refused) {
        SCOPED_TRACE(testing::Message() << format.channelCount << " channels, " << format.bitsPerSample << " bits, "
                                        << format.sampleRate << " Hz");
        EXPECT_EQ(CVxNullAudioSink::open(format, played.callback()), nullptr);
    }
    EXPECT_NE(
        CVxNullAudioSink::open({ 1, 8, 8000, EVxAudioSinkSampleType::UnsignedInteger }, played.callback()), nullptr);
    EXPECT_NE(
        CVxNullAudioSink::open({ 2, 32, 96000, EVxAudioSinkSampleType::FloatingPoint }, played.callback()), nullptr);
}

TEST(CVxNullAudioSinkTest, PlaysQueuedBuffersBackToBackOnTheClock)
{
    CPlayedTimes played;
    std::unique_ptr<IVxAudioSink> sink = CVxNullAudioSink::open(cdFormat, played.callback());
    ASSERT_NE(sink, nullptr);
    std::vector<unsigned char> buffer(fortyMilliseconds);
    const steady_clock::time_point queuedAt = steady_clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(sink->queue(buffer.data(), buffer.size()), 0);

    const std::vector<steady_clock::time_point> times = played.waitFor(3);
    ASSERT_EQ(times.size(), 3u);
    // The k-th buffer cannot end before k buffers' worth of time has passed.
    for (std::size_t k = 0; k < times.size(); ++k)
        EXPECT_GE(times[k] - queuedAt, milliseconds(40 * (k + 1))) << "buffer " << k;
}

TEST(CVxNullAudioSinkTest, BufferQueuedAfterTheDeviceRanDryStartsWhenQueued)
{
    CPlayedTimes played;
    std::unique_ptr<IVxAudioSink> sink = CVxNullAudioSink::open(cdFormat, played.callback());
    std::vector<unsigned char> buffer(fortyMilliseconds);
    sink->queue(buffer.data(), buffer.size());
    ASSERT_EQ(played.waitFor(1).size(), 1u);
    std::this_thread::sleep_for(milliseconds(100));

    const steady_clock::time_point secondQueuedAt = steady_clock::now();
    sink->queue(buffer.data(), buffer.size());
    const std::vector<steady_clock::time_point> times = played.waitFor(2);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_GE(times[1] - secondQueuedAt, milliseconds(40));
}

TEST(CVxNullAudioSinkTest, ResetAndCloseDropQueuedBuffersUnreported)
{
    CPlayedTimes played;
    std::unique_ptr<IVxAudioSink> sink = CVxNullAudioSink::open(cdFormat, played.callback());
    std::vector<unsigned char> buffer(fortyMilliseconds);
    for (int i = 0; i < 3; ++i)
        sink->queue(buffer.data(), buffer.size());
    sink->reset();
    const std::size_t reportedBeforeReset = played.count();
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(played.count(), reportedBeforeReset);

    // After a reset the clock starts again from the next buffer.
    const steady_clock::time_point queuedAt = steady_clock::now();
    sink->queue(buffer.data(), buffer.size());
    const std::vector<steady_clock::time_point> times = played.waitFor(reportedBeforeReset + 1);
    ASSERT_EQ(times.size(), reportedBeforeReset + 1);
    EXPECT_GE(times.back() - queuedAt, milliseconds(40));

    for (int i = 0; i < 3; ++i)
        sink->queue(buffer.data(), buffer.size());
    const std::size_t reportedBeforeClose = played.count();
    sink.reset();
    EXPECT_EQ(played.count(), reportedBeforeClose);
}
