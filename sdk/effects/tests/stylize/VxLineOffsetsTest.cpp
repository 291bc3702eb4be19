// The line effect's random tables and one frame's row of offsets with the shader's switches.
#include "VxLineOffsets_p.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(VxLineOffsetsTest, TablesHoldOneSpeedAndPhasePerLineInTheirRanges)
{
    std::minstd_rand generator(7);
    const SVxLineTables tables = VxLineRandomTables(1080, generator);
    ASSERT_EQ(tables.speeds.size(), 1080u);
    ASSERT_EQ(tables.phases.size(), 1080u);
    for (std::size_t i = 0; i < 1080; ++i) {
        EXPECT_GE(tables.speeds[i], 1.0f);
        EXPECT_LE(tables.speeds[i], 2.999f + 1e-6f);
        EXPECT_GE(tables.phases[i], 0.0f);
        EXPECT_LE(tables.phases[i], 0.499f + 1e-6f);
    }
    // The same seed gives the same tables on every run and library.
    std::minstd_rand again(7);
    EXPECT_EQ(VxLineRandomTables(1080, again).speeds, tables.speeds);
}

TEST(VxLineOffsetsTest, SwipeSlidesEachLineByItsSquaredProgressUntilItLeaves)
{
    const SVxLineTables tables { { 1.0f, 1.5f, 2.5f }, { 0.0f, 0.1f, 0.2f } };
    const SVxLineOffsets offsets = VxLineOffsets(tables, true, 0, 0.5f, true);
    EXPECT_FLOAT_EQ(offsets.blurCoeff, 1.0f);
    EXPECT_TRUE(offsets.horizontal);
    ASSERT_EQ(offsets.texels.size(), 12u);
    // (0.5)^2, (0.75)^2, and 1.25^2 >= 1: gone, so back to 0.
    EXPECT_EQ(offsets.texels[0], std::uint8_t(0.25f * 255.0f));
    EXPECT_EQ(offsets.texels[4], std::uint8_t(0.5625f * 255.0f));
    EXPECT_EQ(offsets.texels[8], 0);
    EXPECT_EQ(offsets.texels[1] + offsets.texels[2] + offsets.texels[3], 0);

    const struct {
        std::int32_t angle;
        bool topDown;
        bool horizontal;
        bool inverse;
    } senses[] = { { 0, true, true, false }, { 180, true, true, true }, { 90, true, false, true },
        { 90, false, false, false }, { 270, true, false, false }, { 270, false, false, true } };
    for (const auto& c : senses) {
        const SVxLineOffsets o = VxLineOffsets(tables, true, c.angle, 0.5f, c.topDown);
        EXPECT_EQ(o.horizontal, c.horizontal) << c.angle;
        EXPECT_EQ(o.swipeInverse, c.inverse) << c.angle << " top-down " << c.topDown;
    }
}

TEST(VxLineOffsetsTest, BlurWobblesOddLinesOneWayAndEvenLinesBack)
{
    // Phases chosen so that e = 0.75 (sine 1) for both lines, and a third line whose sine is 0.
    const SVxLineTables tables { { 1.0f, 1.0f, 1.0f }, { 0.25f, 0.25f, 0.0f } };
    const SVxLineOffsets offsets = VxLineOffsets(tables, false, 90, 0.5f, true);
    EXPECT_FLOAT_EQ(offsets.blurCoeff, 0.05f);
    EXPECT_FALSE(offsets.horizontal);
    EXPECT_FALSE(offsets.swipeInverse);
    EXPECT_EQ(offsets.texels[0], 0);
    EXPECT_GE(offsets.texels[4], 254);
    EXPECT_EQ(offsets.texels[8], 127);
}
