#include "CVxAudioOutput_p.h"
#include "CVxManualAudioDevice.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

const SVxAudioOutputFormat stereo44100 { 2, 16, 44100, VxAudioOutputSignedInteger };
// One 40 ms buffer of stereo16 at 44.1 kHz.
constexpr std::int64_t ringBufferBytes = 7056;

// Bytes that differ from one position to the next, so that a misplaced copy shows.
std::vector<unsigned char> countingBytes(std::size_t size, unsigned char first = 0)
{
    std::vector<unsigned char> bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

class CVxAudioOutputRingTest : public testing::Test {
protected:
    CVxComPtr<CVxAudioOutput> makeOutput(const SVxAudioOutputFormat& format = stereo44100)
    {
        return CVxComPtr<CVxAudioOutput>(new CVxAudioOutput(format, device.opener()));
    }
    // Fills `count` buffers of the ring.
    void fillBuffers(IVxAudioOutput& output, int count)
    {
        const std::vector<unsigned char> bytes(static_cast<std::size_t>(ringBufferBytes * count));
        ASSERT_EQ(output.Write(bytes.data(), static_cast<std::int64_t>(bytes.size())), ringBufferBytes * count);
    }

    CVxManualAudioDevice device;
};

} // namespace

TEST(CVxAudioOutputFramesTest, BuffersHoldFortyMillisecondsInAnEvenFrameCount)
{
    const struct {
        std::int32_t rate;
        std::int32_t frames;
    } cases[] = { { 48000, 1920 }, { 44100, 1764 }, { 22050, 882 }, { 11025, 440 }, { 8000, 320 }, { 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(CVxAudioOutput::framesPerBuffer(c.rate), c.frames) << c.rate << " Hz";
}

TEST_F(CVxAudioOutputRingTest, FormatAndPeriodAreThoseOfTheOpenDeviceOnly)
{
    CVxComPtr<CVxAudioOutput> output = makeOutput();
    EXPECT_EQ(output->GetState(), VxAudioOutputClosed);
    EXPECT_EQ(output->GetFormat(), SVxAudioOutputFormat {});
    EXPECT_EQ(output->GetPeriodSize(), 0);

    ASSERT_TRUE(output->Start());
    EXPECT_EQ(output->GetState(), VxAudioOutputIdle);
    EXPECT_EQ(output->GetFormat(), stereo44100);
    EXPECT_EQ(output->GetPeriodSize(), ringBufferBytes);
    EXPECT_EQ(device.openedFormat.sampleRate, 44100);
    EXPECT_EQ(device.openedFormat.bytesPerFrame(), 4);

    fillBuffers(*output, 1);
    EXPECT_EQ(output->GetState(), VxAudioOutputPlaying);
    output->Stop();
    EXPECT_FALSE(device.isOpen);
    EXPECT_EQ(output->GetFormat(), SVxAudioOutputFormat {});
    EXPECT_EQ(output->GetPeriodSize(), 0);
    EXPECT_EQ(output->GetQueuedBytes(), 0);
    // The state keeps its value; a closed device shows through the zero format and takes nothing.
    EXPECT_EQ(output->GetState(), VxAudioOutputPlaying);
    const std::vector<unsigned char> bytes(16);
    EXPECT_EQ(output->Write(bytes.data(), 16), 0);
}

TEST_F(CVxAudioOutputRingTest, WriteSplitsDataOverTheFreeBuffersAndTakesNoMore)
{
    CVxComPtr<CVxAudioOutput> output = makeOutput();
    ASSERT_TRUE(output->Start());
    fillBuffers(*output, 3);

    const std::vector<unsigned char> bytes = countingBytes(10000, 7);
    EXPECT_EQ(output->Write(bytes.data(), 10000), 10000);
    ASSERT_EQ(device.queued.size(), 5u);
    EXPECT_EQ(device.queued[3], std::vector<unsigned char>(bytes.begin(), bytes.begin() + ringBufferBytes));
    EXPECT_EQ(device.queued[4], std::vector<unsigned char>(bytes.begin() + ringBufferBytes, bytes.end()));
    EXPECT_EQ(output->GetQueuedBytes(), 4 * ringBufferBytes + 2944);

    // With every buffer at the device nothing more is taken, and a short write takes what is free.
    EXPECT_EQ(output->Write(bytes.data(), 10000), 0);
    device.playOldest();
    EXPECT_EQ(output->GetQueuedBytes(), 3 * ringBufferBytes + 2944);
    EXPECT_EQ(output->Write(bytes.data(), 10000), ringBufferBytes);
    EXPECT_EQ(output->GetQueuedBytes(), 4 * ringBufferBytes + 2944);
}

TEST_F(CVxAudioOutputRingTest, QueuedBytesFollowTheBuffersAroundTheRing)
{
    CVxComPtr<CVxAudioOutput> output = makeOutput();
    ASSERT_TRUE(output->Start());
    // Lengths 100, 200, ... so that any wrong buffer in the sum shows; twelve writes wrap twice.
    std::vector<std::int64_t> atDevice;
    for (int i = 1; i <= 12; ++i) {
        const std::vector<unsigned char> bytes
            = countingBytes(static_cast<std::size_t>(100 * i), static_cast<unsigned char>(i));
        ASSERT_EQ(output->Write(bytes.data(), 100 * i), 100 * i);
        atDevice.push_back(100 * i);
        EXPECT_EQ(device.queued.back(), bytes) << "write " << i;
        if (atDevice.size() == 3) {
            device.playOldest();
            atDevice.erase(atDevice.begin());
        }
        EXPECT_EQ(output->GetQueuedBytes(), std::accumulate(atDevice.begin(), atDevice.end(), std::int64_t { 0 }))
            << "write " << i;
        if (atDevice.size() == 2) {
            device.playOldest();
            atDevice.erase(atDevice.begin());
        }
    }
}

TEST_F(CVxAudioOutputRingTest, ResetDropsEverythingQueuedAndFreesTheRing)
{
    CVxComPtr<CVxAudioOutput> output = makeOutput();
    ASSERT_TRUE(output->Start());
    fillBuffers(*output, 5);
    output->Reset();
    EXPECT_EQ(device.resetCount, 1);
    EXPECT_TRUE(device.queued.empty());
    EXPECT_EQ(output->GetQueuedBytes(), 0);
    EXPECT_EQ(output->GetFormat(), stereo44100);
    fillBuffers(*output, 5);
    EXPECT_EQ(output->GetQueuedBytes(), 5 * ringBufferBytes);
}

TEST_F(CVxAudioOutputRingTest, StartAgainReopensWithAnEmptyRing)
{
    CVxComPtr<CVxAudioOutput> output = makeOutput();
    ASSERT_TRUE(output->Start());
    fillBuffers(*output, 5);
    ASSERT_TRUE(output->Start());
    EXPECT_EQ(device.openCount, 2);
    EXPECT_TRUE(device.queued.empty());
    EXPECT_EQ(output->GetQueuedBytes(), 0);
    fillBuffers(*output, 5);
}

TEST_F(CVxAudioOutputRingTest, DeviceThatDoesNotOpenLeavesTheOutputClosed)
{
    device.refuseOpen = true;
    CVxComPtr<CVxAudioOutput> output = makeOutput();
    EXPECT_FALSE(output->Start());
    EXPECT_EQ(device.openCount, 1);
    EXPECT_EQ(output->GetLastError(), VxAudioOutputOpenFailed);
    EXPECT_EQ(output->GetState(), VxAudioOutputClosed);
    EXPECT_EQ(output->GetFormat(), SVxAudioOutputFormat {});
    const std::vector<unsigned char> bytes(64);
    EXPECT_EQ(output->Write(bytes.data(), 64), 0);

    // A later start that opens clears the error.
    device.refuseOpen = false;
    EXPECT_TRUE(output->Start());
    EXPECT_EQ(output->GetLastError(), VxAudioOutputNoError);
}

TEST_F(CVxAudioOutputRingTest, FormatsNoDeviceTakesAreRefusedWithoutOpening)
{
    const SVxAudioOutputFormat refused[] = {
        { 0, 16, 44100, VxAudioOutputSignedInteger },
        { 6, 16, 44100, VxAudioOutputSignedInteger },
        { 2, 12, 44100, VxAudioOutputSignedInteger },
        { 2, 16, 44100, VxAudioOutputFloatingPoint },
        { 2, 16, 0, VxAudioOutputSignedInteger },
        { 2, 16, 49, VxAudioOutputSignedInteger },
        { 2, 16, 44100, 0 },
        { 2, 16, 44100, 4 },
        { 2, 32, 2000000000, VxAudioOutputFloatingPoint },
    };
    for (const SVxAudioOutputFormat& format : refused) {
        SCOPED_TRACE(testing::Message() << format.channelCount << " channels, " << format.bitsPerSample << " bits, "
                                        << format.sampleRate << " Hz, type " << format.sampleType);
        CVxComPtr<CVxAudioOutput> output = makeOutput(format);
        EXPECT_FALSE(output->Start());
        EXPECT_EQ(output->GetLastError(), VxAudioOutputOpenFailed);
        EXPECT_EQ(output->GetPeriodSize(), 0);
    }
    EXPECT_EQ(device.openCount, 0);
}

TEST_F(CVxAudioOutputRingTest, RefusedBufferFailsTheWriteAndKeepsTheDeviceOpen)
{
    CVxComPtr<CVxAudioOutput> output = makeOutput();
    ASSERT_TRUE(output->Start());
    fillBuffers(*output, 1);
    device.queueError = -5;
    const std::vector<unsigned char> bytes(100);
    EXPECT_EQ(output->Write(bytes.data(), 100), -1);
    EXPECT_EQ(output->GetLastError(), VxAudioOutputWriteFailed);
    EXPECT_EQ(output->GetFormat(), stereo44100);
    EXPECT_EQ(output->GetQueuedBytes(), ringBufferBytes);

    device.queueError = 0;
    EXPECT_EQ(output->Write(bytes.data(), 100), 100);
    EXPECT_EQ(output->GetLastError(), VxAudioOutputNoError);
    EXPECT_EQ(output->GetQueuedBytes(), ringBufferBytes + 100);
}

TEST_F(CVxAudioOutputRingTest, EmptyWritesTakeNothing)
{
    CVxComPtr<CVxAudioOutput> output = makeOutput();
    ASSERT_TRUE(output->Start());
    const std::vector<unsigned char> bytes(8);
    EXPECT_EQ(output->Write(bytes.data(), 0), 0);
    EXPECT_EQ(output->Write(bytes.data(), -8), 0);
    EXPECT_TRUE(device.queued.empty());
    EXPECT_EQ(output->GetState(), VxAudioOutputIdle);
}
