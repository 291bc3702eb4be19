// "audio_copier" on generated tones: format conversions against the values quantised here, channel
// routing through the map, the pass-through rule and the converter cache.
#include "AudioEffectTest.h"
#include "CVxAudioCopierConverterCache_p.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

extern "C" {
#include <libavutil/samplefmt.h>
}

namespace {

constexpr int kCopierFrames = 301;

class CVxAudioCopierTest : public AudioEffectTest {
protected:
    // The copier's render of input into format and channels; result gets its answer.
    CVxComPtr<IVxAudioSamples> Copy(
        IVxAudioSamples* input, int format, int channels, VxResult* result, const std::vector<std::uint32_t>& map = {})
    {
        if (!copier)
            copier = CreateAudioEffect("audio_copier");
        const auto settings = CreateSettings(copier.get());
        settings->SetMenuParam(100, std::uint32_t(format));
        settings->SetIntParam(200, channels);
        settings->SetIntArrayParam(-100, map.data(), std::uint32_t(map.size()));
        return Render(copier.get(), { input }, settings.get(), result);
    }

    CVxComPtr<IVxAudioEffect> copier;
};

TEST_F(CVxAudioCopierTest, ConvertsBetweenEverySampleFormat)
{
    const int sources[] = { VxSampleFormatFloat, VxSampleFormatS16, VxSampleFormatU8Planar, VxSampleFormatS32,
        VxSampleFormatDoublePlanar };
    for (const int from : sources) {
        const auto input = Samples(from, 2, kCopierFrames, ToneWave(440.0, 0.8));
        for (int to = 0; to < VxSampleFormatCount; ++to) {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            VxResult result = VxResultFailure;
            const auto out = Copy(input.get(), to, 2, &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_EQ(out->GetSampleFormat(), to);
            EXPECT_EQ(out->GetChannelCount(), 2);
            EXPECT_EQ(out->GetSampleRate(), kRate);
            ASSERT_EQ(out->GetActualSampleCount(), kCopierFrames);
            // The input is exact in its own format; the output may lose what its format cannot hold.
            const double tolerance = std::max(QuantumOf(to), 1e-7);
            for (int frame = 0; frame < kCopierFrames; ++frame) {
                for (int channel = 0; channel < 2; ++channel) {
                    ASSERT_NEAR(SampleAt(out.get(), channel, frame), SampleAt(input.get(), channel, frame), tolerance)
                        << "frame " << frame << " channel " << channel;
                }
            }
        }
    }
}

TEST_F(CVxAudioCopierTest, ConvertsAnEmptyBufferToAnEmptyOne)
{
    const auto input = Samples(VxSampleFormatFloat, 2, 64, ToneWave());
    input->SetActualSampleCount(0);
    VxResult result = VxResultFailure;
    const auto out = Copy(input.get(), VxSampleFormatS16Planar, 1, &result);
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_EQ(out->GetActualSampleCount(), 0);
    EXPECT_EQ(out->GetChannelCount(), 1);
}

TEST_F(CVxAudioCopierTest, MixesChannelCountsUpAndDown)
{
    const auto mono = Samples(VxSampleFormatFloat, 1, kCopierFrames, ToneWave(300.0, 0.5));
    const auto stereo = Samples(VxSampleFormatFloat, 2, kCopierFrames, ToneWave(300.0, 0.5));
    VxResult result = VxResultFailure;
    // FFmpeg spreads a centre channel over both sides at -3 dB, and folds two sides into one alike.
    const auto up = Copy(mono.get(), VxSampleFormatFloat, 2, &result);
    ASSERT_EQ(result, VxResultSuccess);
    const auto down = Copy(stereo.get(), VxSampleFormatFloat, 1, &result);
    ASSERT_EQ(result, VxResultSuccess);
    ASSERT_EQ(up->GetChannelCount(), 2);
    ASSERT_EQ(down->GetChannelCount(), 1);
    for (int frame = 0; frame < kCopierFrames; ++frame) {
        const double centre = SampleAt(mono.get(), 0, frame) * M_SQRT1_2;
        ASSERT_NEAR(SampleAt(up.get(), 0, frame), centre, 1e-6) << frame;
        ASSERT_NEAR(SampleAt(up.get(), 1, frame), centre, 1e-6) << frame;
        const double folded = (SampleAt(stereo.get(), 0, frame) + SampleAt(stereo.get(), 1, frame)) * M_SQRT1_2;
        ASSERT_NEAR(SampleAt(down.get(), 0, frame), folded, 1e-6) << frame;
    }
}

TEST_F(CVxAudioCopierTest, RoutesChannelsThroughTheMap)
{
    constexpr std::uint32_t kMuted = 0xFFFFFFFFu; // -1 in the integer array
    struct SCase {
        const char* what;
        std::vector<std::uint32_t> map;
        // The input channel each output channel must hold, -1 for silence.
        int sources[2];
    };
    const SCase cases[] = {
        { "swapped", { 1, 0 }, { 1, 0 } },
        { "left on both", { 0, 0 }, { 0, 0 } },
        { "left muted", { kMuted, 1 }, { -1, 1 } },
        { "entries beyond the input's channels are cut off", { 1, 0, 7 }, { 1, 0 } },
    };
    const auto input = Samples(VxSampleFormatFloat, 2, kCopierFrames, ToneWave(500.0, 0.6));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        VxResult result = VxResultFailure;
        const auto out = Copy(input.get(), VxSampleFormatS16, 2, &result, c.map);
        ASSERT_EQ(result, VxResultSuccess);
        for (int frame = 0; frame < kCopierFrames; ++frame) {
            for (int channel = 0; channel < 2; ++channel) {
                const int source = c.sources[channel];
                const double expected = source < 0 ? 0.0 : SampleAt(input.get(), source, frame);
                ASSERT_NEAR(SampleAt(out.get(), channel, frame), expected, QuantumOf(VxSampleFormatS16))
                    << "frame " << frame << " channel " << channel;
            }
        }
    }
}

// A map entry naming a channel the input lacks would make the converter read past the input's
// planes; the render refuses it instead.
TEST_F(CVxAudioCopierTest, RefusesAMapNamingAMissingChannel)
{
    const auto input = Samples(VxSampleFormatFloat, 2, kCopierFrames, ToneWave());
    for (const std::vector<std::uint32_t>& map :
        { std::vector<std::uint32_t> { 5, 0 }, { 0, 2 }, { 0xFFFFFFFEu, 0 } }) {
        SCOPED_TRACE(testing::Message() << map[0] << ", " << map[1]);
        VxResult result = VxResultSuccess;
        CVxComPtr<IVxAudioSamples> out;
        const std::string log = debugOutputOf([&] { out = Copy(input.get(), VxSampleFormatS16, 2, &result, map); });
        EXPECT_EQ(result, VxResultInvalidArgument);
        EXPECT_FALSE(out);
        EXPECT_NE(log.find("channel map"), std::string::npos) << log;
    }
    // The copier stays usable.
    VxResult result = VxResultFailure;
    EXPECT_TRUE(Copy(input.get(), VxSampleFormatS16, 2, &result, { 1, 0 }));
    EXPECT_EQ(result, VxResultSuccess);
}

TEST_F(CVxAudioCopierTest, PassesThroughWhenFormatAndChannelsAlreadyMatch)
{
    struct SCase {
        int format, channels;
        std::vector<std::uint32_t> map;
        bool passes;
    };
    const SCase cases[] = {
        { VxSampleFormatFloat, 2, {}, true },
        { VxSampleFormatFloat, 2, { 1, 0 }, true },
        { VxSampleFormatFloat, 1, {}, false },
        { VxSampleFormatFloatPlanar, 2, {}, false },
        { VxSampleFormatS16, 2, { 1, 0 }, false },
    };
    const auto input = Samples(VxSampleFormatFloat, 2, 16, ToneWave());
    IVxAudioSamples* inputs[] = { input.get() };
    const auto effect = CreateAudioEffect("audio_copier");
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " channels " << c.channels);
        const auto settings = CreateSettings(effect.get());
        settings->SetMenuParam(100, std::uint32_t(c.format));
        settings->SetIntParam(200, c.channels);
        settings->SetIntArrayParam(-100, c.map.data(), std::uint32_t(c.map.size()));
        std::uint32_t index = 9;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), 0, &index), c.passes);
        if (c.passes) {
            EXPECT_EQ(index, 0u);
        }
    }
}

SVxAudioConversion ConversionTo(int outputFormat, int inputChannels = 2)
{
    SVxAudioConversion conversion;
    conversion.inputRate = 48000;
    conversion.outputRate = 48000;
    conversion.inputFormat = AV_SAMPLE_FMT_FLT;
    conversion.outputFormat = outputFormat;
    conversion.inputChannels = inputChannels;
    conversion.outputChannels = 2;
    return conversion;
}

std::unique_ptr<CVxAudioCopierConverter> ConverterFor(const SVxAudioConversion& conversion)
{
    int error = 0;
    std::unique_ptr<CVxAudioCopierConverter> converter = CVxAudioCopierConverter::Create(conversion, &error);
    EXPECT_TRUE(converter) << error;
    return converter;
}

TEST(CVxAudioCopierConverterCacheTest, KeepsTheFiveMostRecentlyUsedConverters)
{
    CVxAudioCopierConverterCache cache;
    for (int format = AV_SAMPLE_FMT_U8; format <= AV_SAMPLE_FMT_U8P; ++format)
        cache.add(ConverterFor(ConversionTo(format)));
    EXPECT_EQ(cache.size(), 5u);
    EXPECT_FALSE(cache.find(ConversionTo(AV_SAMPLE_FMT_U8)));
    for (int format = AV_SAMPLE_FMT_S16; format <= AV_SAMPLE_FMT_U8P; ++format)
        EXPECT_TRUE(cache.find(ConversionTo(format))) << format;

    // A hit counts as a use: after it, the oldest is the next one.
    EXPECT_TRUE(cache.find(ConversionTo(AV_SAMPLE_FMT_S16)));
    cache.add(ConverterFor(ConversionTo(AV_SAMPLE_FMT_U8)));
    EXPECT_TRUE(cache.find(ConversionTo(AV_SAMPLE_FMT_S16)));
    EXPECT_FALSE(cache.find(ConversionTo(AV_SAMPLE_FMT_S32)));
    EXPECT_EQ(cache.size(), 5u);

    // The channel map is part of what a converter was built for.
    SVxAudioConversion mapped = ConversionTo(AV_SAMPLE_FMT_S16);
    mapped.channelMap = { 1, 0 };
    EXPECT_FALSE(cache.find(mapped));
}

// 5.1 to stereo: each side takes its front, centre and surround at FFmpeg's -3 dB, the sum scaled to
// full scale, and no low-frequency channel.
TEST_F(CVxAudioCopierTest, MixesFiveOneDownToStereoWithoutGoingAboveFullScale)
{
    using SLevels = std::array<double, 6>; // FL, FR, FC, LFE, SL, SR
    const SLevels cases[] = { { 1, 1, 1, 1, 1, 1 }, { 0.5, -0.25, 0.8, 1, 0.3, -0.6 }, { 0, 0, 0, 1, 0, 0 } };
    const double total = 1 + 2 * M_SQRT1_2;
    for (const SLevels& levels : cases) {
        const auto input = Samples(
            VxSampleFormatFloat, 6, kCopierFrames, [&](int channel, int) { return levels[std::size_t(channel)]; });
        for (const int format : { VxSampleFormatFloat, VxSampleFormatS16 }) {
            SCOPED_TRACE(testing::Message() << levels[0] << " " << levels[1] << " format " << format);
            VxResult result = VxResultFailure;
            const auto out = Copy(input.get(), format, 2, &result);
            ASSERT_EQ(result, VxResultSuccess);
            const double left = (levels[0] + M_SQRT1_2 * (levels[2] + levels[4])) / total;
            const double right = (levels[1] + M_SQRT1_2 * (levels[2] + levels[5])) / total;
            const double tolerance = std::max(QuantumOf(format), 1e-6);
            EXPECT_NEAR(SampleAt(out.get(), 0, kCopierFrames / 2), left, tolerance);
            EXPECT_NEAR(SampleAt(out.get(), 1, kCopierFrames / 2), right, tolerance);
        }
    }
}

// Six conversions in a row push the first out of the cache; asked for again it is rebuilt and
// converts as before.
TEST_F(CVxAudioCopierTest, RebuildsAConverterItDroppedFromTheCache)
{
    const auto input = Samples(VxSampleFormatFloat, 2, kCopierFrames, ToneWave(250.0, 0.7));
    const int targets[] = { VxSampleFormatS16, VxSampleFormatU8, VxSampleFormatS32, VxSampleFormatDouble,
        VxSampleFormatS16Planar, VxSampleFormatFloatPlanar, VxSampleFormatS16 };
    for (const int target : targets) {
        SCOPED_TRACE(target);
        VxResult result = VxResultFailure;
        const auto out = Copy(input.get(), target, 2, &result);
        ASSERT_EQ(result, VxResultSuccess);
        for (int frame = 0; frame < kCopierFrames; frame += 37)
            EXPECT_NEAR(SampleAt(out.get(), 1, frame), SampleAt(input.get(), 1, frame), QuantumOf(target));
    }
}

} // namespace
