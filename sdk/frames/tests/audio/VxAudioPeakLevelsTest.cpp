/*
 * Checks the peak meter, which turns a block of samples into decibel levels for a left and a right
 * channel. The helper structs put samples on the heap and expose them through an SVxAudioPlanes
 * record, as one interleaved plane or as a plane per channel. VxAudioPeakLevels reads that record,
 * and expectLevels compares the outcome. Levels are 20 * log10(peak / full scale), so half of full
 * scale is -6.02 and silence is held at -100.
 */
#include "VxAudioPeakLevels.h"

#include "VxAudioBuffer.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Samples in a heap block of exactly their size, so that AddressSanitizer sees a read past them.
template <typename Sample> struct SSamples {
    std::vector<Sample> values;
    // Points into the heap block of values, so the vector must not grow afterwards, and a copy of
    // this struct would still refer to the original's samples.
    SVxAudioPlanes planes;

    // Packed: one plane of interleaved samples.
    explicit SSamples(std::vector<Sample> interleaved)
        : values(std::move(interleaved))
    {
        planes.planes[0] = reinterpret_cast<std::uint8_t*>(values.data());
    }
};

template <typename Sample> struct SPlanarSamples {
    // Every channel has a heap block of its own, so running off the end of one channel does not
    // land in the next.
    std::vector<std::vector<Sample>> channels;
    SVxAudioPlanes planes;

    explicit SPlanarSamples(std::vector<std::vector<Sample>> perChannel)
        : channels(std::move(perChannel))
    {
        // Stops at the record's capacity; channels past it are stored but have no plane pointer.
        for (std::size_t c = 0; c < channels.size() && c < SVxAudioPlanes::kMaxPlanes; ++c)
            planes.planes[c] = reinterpret_cast<std::uint8_t*>(channels[c].data());
    }
};

// Four values are filled from two levels: the third repeats the left and the fourth the right. The
// tolerance of 0.01 absorbs the rounding in the expected decibels and the tiny gap between 32767
// and 32768.
void expectLevels(const SVxAudioLevels& levels, float left, float right, const char* what)
{
    EXPECT_NEAR(levels.values[0], left, 0.01f) << what;
    EXPECT_NEAR(levels.values[1], right, 0.01f) << what;
    EXPECT_EQ(levels.values[2], levels.values[0]) << what;
    EXPECT_EQ(levels.values[3], levels.values[1]) << what;
}

TEST(VxAudioPeakLevelsTest, PlanarPeaksOfLeftAndLastChannel)
{
    // Peaks use the absolute value: -0.5 gives -6.02 on the left although the largest positive
    // sample is 0.2, and 0.25 gives -12.04 on the right.
    SPlanarSamples<float> stereo({ { 0.1f, -0.5f, 0.2f }, { 0.25f, 0.0f, -0.1f } });
    SVxAudioLevels levels;
    VxAudioPeakLevels(&stereo.planes, 3, 2, VxSampleFormatFloatPlanar, &levels);
    expectLevels(levels, -6.02f, -12.04f, "stereo float");

    // The middle channel is at full scale, so reading it as the right one would give 0 instead of
    // the -6.02 of 16384 / 32768.
    SPlanarSamples<std::int16_t> three({ { 32767 }, { -32768 }, { 16384 } });
    VxAudioPeakLevels(&three.planes, 1, 3, VxSampleFormatS16Planar, &levels);
    expectLevels(levels, 0.0f, -6.02f, "the right level is the last channel's");

    SPlanarSamples<double> mono({ { 0.5, -0.25 } });
    VxAudioPeakLevels(&mono.planes, 2, 1, VxSampleFormatDoublePlanar, &levels);
    expectLevels(levels, -6.02f, -100.0f, "one channel has no right level");
}

TEST(VxAudioPeakLevelsTest, PackedReadsOnlyTheSamplesThatExist)
{
    // Read as pairs, the left channel is 100, 16384, -32767 and the right one -16384, 200, 8192.
    SSamples<std::int16_t> stereo({ 100, -16384, 16384, 200, -32767, 8192 });
    SVxAudioLevels levels;
    VxAudioPeakLevels(&stereo.planes, 3, 2, VxSampleFormatS16, &levels);
    expectLevels(levels, 0.0f, -6.02f, "stereo s16");

    // Mono: count samples, not count pairs; reading a second channel would run past the block.
    SSamples<std::int16_t> mono({ 8192, -16384, 100 });
    VxAudioPeakLevels(&mono.planes, 3, 1, VxSampleFormatS16, &levels);
    expectLevels(levels, -6.02f, -100.0f, "mono s16");

    // Four channels: left is channel 0, right channel 3.
    SSamples<float> quad({ 0.5f, 1.0f, 1.0f, 0.125f, 0.25f, 1.0f, 1.0f, 0.0f });
    VxAudioPeakLevels(&quad.planes, 2, 4, VxSampleFormatFloat, &levels);
    expectLevels(levels, -6.02f, -18.06f, "quad float");
}

TEST(VxAudioPeakLevelsTest, ScalesEachFormatToFullScale)
{
    SVxAudioLevels levels;
    SSamples<std::uint8_t> silent8({ 128, 128, 128, 128 });
    VxAudioPeakLevels(&silent8.planes, 2, 2, VxSampleFormatU8, &levels);
    expectLevels(levels, -100.0f, -100.0f, "8-bit silence is 128");

    // The samples lie 127 above and 127 below the centre of 128. Dividing by 128 would give about
    // -0.07, outside the tolerance, so full scale here is 127.
    SSamples<std::uint8_t> loud8({ 255, 1 });
    VxAudioPeakLevels(&loud8.planes, 1, 2, VxSampleFormatU8, &levels);
    expectLevels(levels, 0.0f, 0.0f, "8-bit full scale either way");

    // The lowest 32-bit value has no positive counterpart in its own type, so its magnitude needs
    // a wider or floating type. The other sample is 2 to the power 30, half of full scale.
    SSamples<std::int32_t> s32({ std::numeric_limits<std::int32_t>::min(), 1073741824 });
    VxAudioPeakLevels(&s32.planes, 1, 2, VxSampleFormatS32, &levels);
    expectLevels(levels, 0.0f, -6.02f, "the most negative 32-bit sample");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The left channel meets NaN first and the right one meets it last. Comparisons with NaN are
    // false, so a peak that once became NaN would never be replaced.
    SSamples<float> withNan({ nan, 0.5f, 0.5f, nan });
    VxAudioPeakLevels(&withNan.planes, 2, 2, VxSampleFormatFloat, &levels);
    expectLevels(levels, -6.02f, -6.02f, "a NaN sample does not hide the peak");
}

TEST(VxAudioPeakLevelsTest, DegenerateCalls)
{
    SSamples<float> samples({ 0.5f, 0.5f });
    SVxAudioLevels levels;
    // A value that no result here would produce, to tell a written level from an untouched one.
    levels.values[0] = 7.0f;
    // Zero samples give 0.0, not the -100 that silent samples give.
    VxAudioPeakLevels(&samples.planes, 0, 2, VxSampleFormatFloat, &levels);
    for (float value : levels.values)
        EXPECT_EQ(value, 0.0f) << "no samples gives four zeros";

    levels.values[0] = 7.0f;
    VxAudioPeakLevels(&samples.planes, 1, 2, 10, &levels);
    VxAudioPeakLevels(nullptr, 1, 2, VxSampleFormatFloat, &levels);
    EXPECT_EQ(levels.values[0], 7.0f) << "an unknown format or no planes leaves the levels alone";
    VxAudioPeakLevels(&samples.planes, 1, 2, VxSampleFormatFloat, nullptr);

    // A record without any plane pointers is still measured, unlike a null record: it overwrites
    // the 7 with the floor value.
    SVxAudioPlanes missing;
    VxAudioPeakLevels(&missing, 4, 2, VxSampleFormatS16Planar, &levels);
    expectLevels(levels, -100.0f, -100.0f, "missing planes read as silence");
}

} // namespace
