#include "CVxAudioOutput_p.h"
#include "CVxNullAudioSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

// The output over the null device, which plays in real time: these tests check order and lower
// bounds of times, and give upper bounds only as long waits that a loaded machine still meets.

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

const SVxAudioOutputFormat playbackFormat { 2, 16, 48000, VxAudioOutputSignedInteger };
// 40 ms at 48 kHz stereo 16-bit.
constexpr std::int64_t playbackBufferBytes = 7680;

CVxComPtr<CVxAudioOutput> startOnNullDevice()
{
    CVxComPtr<CVxAudioOutput> output(new CVxAudioOutput(playbackFormat, CVxNullAudioSink::open));
    EXPECT_TRUE(output->Start());
    return output;
}

// Polls the queued bytes until they reach 0, checking that they never grow meanwhile; answers when
// that happened, or the time-out's end.
steady_clock::time_point waitUntilPlayed(IVxAudioOutput& output)
{
    const steady_clock::time_point giveUp = steady_clock::now() + std::chrono::seconds(10);
    std::int64_t previous = output.GetQueuedBytes();
    while (previous > 0 && steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(milliseconds(2));
        const std::int64_t queued = output.GetQueuedBytes();
        EXPECT_LE(queued, previous);
        previous = queued;
    }
    EXPECT_EQ(previous, 0) << "the device never finished";
    return steady_clock::now();
}

} // namespace

TEST(CVxAudioOutputPlaybackTest, QueuedBytesFallAsTheClockPlaysThemToTheEnd)
{
    CVxComPtr<CVxAudioOutput> output = startOnNullDevice();
    const std::vector<unsigned char> bytes(playbackBufferBytes * 3);
    const steady_clock::time_point writtenAt = steady_clock::now();
    ASSERT_EQ(output->Write(bytes.data(), static_cast<std::int64_t>(bytes.size())), playbackBufferBytes * 3);
    EXPECT_GT(output->GetQueuedBytes(), playbackBufferBytes * 2);

    const steady_clock::time_point endedAt = waitUntilPlayed(*output);
    EXPECT_GE(endedAt - writtenAt, milliseconds(120));
    EXPECT_EQ(output->GetState(), VxAudioOutputPlaying);
}

TEST(CVxAudioOutputPlaybackTest, WritesBeyondTheRingAreTakenAsTheDevicePlays)
{
    CVxComPtr<CVxAudioOutput> output = startOnNullDevice();
    // 400 ms of sound, twice what the ring holds: the writer keeps offering what is left.
    const std::vector<unsigned char> bytes(playbackBufferBytes * 10);
    const auto total = static_cast<std::int64_t>(bytes.size());
    const steady_clock::time_point writtenAt = steady_clock::now();
    std::int64_t taken = output->Write(bytes.data(), total);
    EXPECT_EQ(taken, playbackBufferBytes * CVxAudioOutput::bufferCount);
    const steady_clock::time_point giveUp = writtenAt + std::chrono::seconds(10);
    while (taken < total && steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(milliseconds(5));
        const std::int64_t more = output->Write(bytes.data() + taken, total - taken);
        ASSERT_GE(more, 0);
        EXPECT_EQ(more % playbackBufferBytes, 0);
        taken += more;
        EXPECT_LE(output->GetQueuedBytes(), playbackBufferBytes * CVxAudioOutput::bufferCount);
    }
    ASSERT_EQ(taken, total);
    // The last five buffers could only be taken once the first five had played.
    EXPECT_GE(steady_clock::now() - writtenAt, milliseconds(200));
    EXPECT_GE(waitUntilPlayed(*output) - writtenAt, milliseconds(400));
}

TEST(CVxAudioOutputPlaybackTest, ResetAndStopEndPlaybackAtOnce)
{
    CVxComPtr<CVxAudioOutput> output = startOnNullDevice();
    const std::vector<unsigned char> bytes(playbackBufferBytes * 5);
    output->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    output->Reset();
    EXPECT_EQ(output->GetQueuedBytes(), 0);
    std::this_thread::sleep_for(milliseconds(60));
    // Buffers dropped by the reset are never reported: the ring stays exactly free.
    EXPECT_EQ(output->Write(bytes.data(), static_cast<std::int64_t>(bytes.size())), playbackBufferBytes * 5);
    output->Stop();
    EXPECT_EQ(output->GetQueuedBytes(), 0);
    EXPECT_TRUE(output->Start());
    EXPECT_EQ(output->Write(bytes.data(), static_cast<std::int64_t>(bytes.size())), playbackBufferBytes * 5);
}
