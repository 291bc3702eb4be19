#include "VxSystemAudioSink.h"
#include "CVxAlsaAudioSink.h"
#include "CVxNullAudioSink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

const SVxAudioSinkFormat systemTestFormat { 2, 16, 48000, EVxAudioSinkSampleType::SignedInteger };

bool sameCaps(const SVxAudioDeviceCaps& a, const SVxAudioDeviceCaps& b)
{
    return a.sampleRates == b.sampleRates && a.channelCounts == b.channelCounts && a.sampleSizes == b.sampleSizes
        && a.sampleTypes == b.sampleTypes;
}

// Queues one 10 ms buffer and says whether the sink reports it played within a long wait.
bool playsOneBuffer(IVxAudioSink& sink, std::atomic<int>& played)
{
    std::vector<unsigned char> buffer(480 * 4);
    if (sink.queue(buffer.data(), buffer.size()) != 0)
        return false;
    for (int waited = 0; waited < 10000 && played.load() == 0; waited += 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return played.load() == 1;
}

} // namespace

TEST(VxSystemAudioSinkTest, AlsaDeviceThatDoesNotExistIsNotOpened)
{
    EXPECT_EQ(CVxAlsaAudioSink::open("tarnelo_no_such_device", systemTestFormat, [] {}), nullptr);
    EXPECT_TRUE(CVxAlsaAudioSink::probe("tarnelo_no_such_device").sampleSizes.empty());
}

TEST(VxSystemAudioSinkTest, NullChoiceSkipsAlsa)
{
    ASSERT_EQ(setenv("VX_AUDIO_OUTPUT", "null", 1), 0);
    EXPECT_TRUE(sameCaps(VxProbeSystemAudioDevice(), CVxNullAudioSink::caps()));
    std::atomic<int> played { 0 };
    std::unique_ptr<IVxAudioSink> sink = VxOpenSystemAudioSink(systemTestFormat, [&played] { ++played; });
    ASSERT_NE(sink, nullptr);
    EXPECT_NE(dynamic_cast<CVxNullAudioSink*>(sink.get()), nullptr);
    EXPECT_TRUE(playsOneBuffer(*sink, played));
    unsetenv("VX_AUDIO_OUTPUT");
}

TEST(VxSystemAudioSinkTest, SomeDeviceAlwaysServesAPlayableFormat)
{
    // Where no sound card is, ALSA's default device does not open and the null device serves.
    unsetenv("VX_AUDIO_OUTPUT");
    EXPECT_FALSE(VxProbeSystemAudioDevice().sampleSizes.empty());
    std::atomic<int> played { 0 };
    std::unique_ptr<IVxAudioSink> sink = VxOpenSystemAudioSink(systemTestFormat, [&played] { ++played; });
    ASSERT_NE(sink, nullptr);
    EXPECT_TRUE(playsOneBuffer(*sink, played));
    EXPECT_EQ(VxOpenSystemAudioSink({ 2, 12, 48000, EVxAudioSinkSampleType::SignedInteger }, [] {}), nullptr);
}
