// The conversion of mixed playback buffers for the sound output: values, the kept FFmpeg converter
// and a buffer that falls short of a whole window.
#include "CVxAudioOutputConverter_p.h"

#include "AudioReaderTesting.h"
#include "CVxAudioSourceEffects_p.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "LoggerTest.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/opt.h>
}

namespace {

constexpr int kOutputWindow = 1024;

class AudioOutputConverterTest : public LoggerTest {
protected:
    static CVxComPtr<IVxAudioSamplesAllocator> hostAllocator()
    {
        IVxAudioSamplesAllocator* allocator = nullptr;
        VxCreateHostAudioSamplesAllocator(nullptr, &allocator);
        return CVxComPtr<IVxAudioSamplesAllocator>(allocator);
    }
    // count 16-bit samples, value i * (channel + 1) at sample i.
    CVxComPtr<IVxAudioSamples> ramp(int channels, int count) const
    {
        CVxComPtr<IVxAudioSamples> samples = effects.allocate(VxSampleFormatS16, 48000, kOutputWindow, channels);
        SVxAudioPlanes planes;
        samples->GetDataPlanes(&planes);
        auto* values = reinterpret_cast<std::int16_t*>(planes.planes[0]);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c)
                values[i * channels + c] = std::int16_t(i * (c + 1));
        }
        samples->SetActualSampleCount(std::uint32_t(count));
        return samples;
    }
    std::int64_t inputChannelsOfConverter() const
    {
        AVChannelLayout layout {};
        av_opt_get_chlayout(const_cast<SwrContext*>(converter.converter()), "in_chlayout", 0, &layout);
        const int channels = layout.nb_channels;
        av_channel_layout_uninit(&layout);
        return channels;
    }

    CVxAudioSourceEffects effects { hostAllocator() };
    CVxAudioOutputConverter converter;
};

TEST_F(AudioOutputConverterTest, SixteenBitSamplesBecomeTheirFloatValues)
{
    const CVxComPtr<IVxAudioSamples> output
        = converter.convert(ramp(2, kOutputWindow).get(), VxSampleFormatFloat, 2, effects);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->GetSampleFormat(), VxSampleFormatFloat);
    EXPECT_EQ(output->GetActualSampleCount(), kOutputWindow);
    for (int i = 0; i < kOutputWindow; i += 97) {
        EXPECT_EQ(sampleValueOf(output.get(), 0, i), i / 32768.0) << i;
        EXPECT_EQ(sampleValueOf(output.get(), 1, i), 2 * i / 32768.0) << i;
    }
}

TEST_F(AudioOutputConverterTest, TheConverterIsKeptUntilTheInputChangesShape)
{
    ASSERT_TRUE(converter.convert(ramp(2, kOutputWindow).get(), VxSampleFormatFloat, 2, effects));
    const SwrContext* first = converter.converter();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(converter.convert(ramp(2, kOutputWindow).get(), VxSampleFormatFloat, 2, effects));
    EXPECT_EQ(converter.converter(), first);
    EXPECT_EQ(inputChannelsOfConverter(), 2);

    const CVxComPtr<IVxAudioSamples> mono
        = converter.convert(ramp(1, kOutputWindow).get(), VxSampleFormatFloat, 2, effects);
    ASSERT_TRUE(mono);
    EXPECT_EQ(inputChannelsOfConverter(), 1);
    EXPECT_EQ(mono->GetChannelCount(), 2);
    // A lone centre reaches both sides at equal power.
    EXPECT_NEAR(sampleValueOf(mono.get(), 0, 100), 100 / 32768.0 * M_SQRT1_2, 1e-6);
    EXPECT_NEAR(sampleValueOf(mono.get(), 1, 100), 100 / 32768.0 * M_SQRT1_2, 1e-6);
}

// Each side takes its front, centre and surround at -3 dB, the sum scaled to full scale, and no
// low-frequency channel.
TEST_F(AudioOutputConverterTest, FiveOneIsMixedDownToStereoWithoutGoingAboveFullScale)
{
    const CVxComPtr<IVxAudioSamples> output
        = converter.convert(ramp(6, kOutputWindow).get(), VxSampleFormatFloat, 2, effects);
    ASSERT_TRUE(output);
    const double total = 1 + 2 * M_SQRT1_2;
    for (int i = 0; i < kOutputWindow; i += 97) {
        // Channels FL, FR, FC, LFE, SL, SR hold i times 1 to 6.
        EXPECT_NEAR(sampleValueOf(output.get(), 0, i), i * (1 + M_SQRT1_2 * (3 + 5)) / total / 32768.0, 1e-6) << i;
        EXPECT_NEAR(sampleValueOf(output.get(), 1, i), i * (2 + M_SQRT1_2 * (3 + 6)) / total / 32768.0, 1e-6) << i;
    }
}

TEST_F(AudioOutputConverterTest, ABufferShortOfAWindowEndsInSilence)
{
    const CVxComPtr<IVxAudioSamples> output = converter.convert(ramp(2, 1000).get(), VxSampleFormatS16, 2, effects);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->GetActualSampleCount(), kOutputWindow);
    EXPECT_EQ(sampleValueOf(output.get(), 1, 999), 2 * 999 / 32768.0);
    for (int i = 1000; i < kOutputWindow; ++i)
        ASSERT_EQ(sampleValueOf(output.get(), 0, i), 0.0) << i;
}

} // namespace
