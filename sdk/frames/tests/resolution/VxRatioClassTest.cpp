/*
 * Pins how a width-to-height ratio is sorted into aspect classes whose codes are single bits from
 * 1 to 4096, and how codes turn into ratios and indices. The free search and the masked one both
 * take the nearest class, and the search order settles a tie. Input that names no single class
 * gets a fixed fallback value instead of an error.
 */
#include "VxRatioClass.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(VxRatioClassTest, NearestClassWins)
{
    struct SCase {
        float ratio;
        int code;
    } cases[] = {
        { 1.7777778f, 1 }, { 16.0f / 9.0f, 1 }, { 1.0f, 2 }, { 0.5625f, 4 }, { 2.35f, 512 }, // nearer 21:9 than 2.39:1
        { 2.37f, 128 }, { 1.1666666f, 2048 }, { 0.0f, 1024 }, { -3.0f, 1024 }, { 100.0f, 256 }, { 0.8f, 16 },
        { 0.86f, 4096 }, { 2.0f, 32 }, { 720.0f * (16.0f / 15.0f) / 576.0f, 8 }, // PAL 4:3 display
    };
    for (const SCase& c : cases)
        EXPECT_EQ(VxAspectRatioCode(c.ratio), c.code) << c.ratio;
}

// 0.5, 0.5625 and the midpoint 0.53125 are exact in binary, so both distances are 0.03125 and the
// tie is real.
TEST(VxRatioClassTest, TiesGoToTheEarlierClass)
{
    // Exactly halfway between 9:16 and 9:18; a NaN is nearer to nothing than the first class.
    EXPECT_EQ(VxAspectRatioCode(0.5f + (0.5625f - 0.5f) / 2.0f), 4) << "9:16 comes before 9:18";
    EXPECT_EQ(VxAspectRatioCode(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(VxRatioClassTest, TheChoiceCanBeLimitedToSomeClasses)
{
    // A mask that holds no class gives 0; 0x2000 is the bit just above the last code, 4096.
    struct SCase {
        float ratio;
        int mask;
        int code;
    } cases[] = {
        { 1.7777778f, VxAspectRatio9v16 | VxAspectRatio1v1, VxAspectRatio1v1 },
        { 1.7777778f, VxAspectRatio4v3 | VxAspectRatio18v9, VxAspectRatio18v9 },
        // 0.75 lies 0.25 from both; 1:1 is searched first although its bit is higher.
        { 0.75f, VxAspectRatio1v1 | VxAspectRatio9v18, VxAspectRatio1v1 },
        { std::numeric_limits<float>::quiet_NaN(), VxAspectRatio21v9 | VxAspectRatio6v7, VxAspectRatio21v9 },
        { 1.0f, 0, 0 },
        { 1.0f, 0x2000, 0 },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(VxNearestAspectRatioCode(c.ratio, c.mask), c.code) << c.ratio << " in " << c.mask;
}

TEST(VxRatioClassTest, OnlySingleClassesHaveARatio)
{
    EXPECT_EQ(VxAspectRatioValue(VxAspectRatio9v16), 0.5625f);
    EXPECT_EQ(VxAspectRatioValue(VxAspectRatio6v7), 0.85714287f);
    for (int notOne : { 0, 3, 0x2000, -1 })
        EXPECT_EQ(VxAspectRatioValue(notOne), 0.0f) << notOne;
}

TEST(VxRatioClassTest, IndicesOutsideOneToTwelveMeanSixteenByNine)
{
    // Index n stands for bit n: 5 gives 32 and 12 gives 4096.
    const int cases[][2] = { { 0, 1 }, { 1, 2 }, { 5, 32 }, { 12, 4096 }, { 13, 1 }, { -1, 1 }, { 31, 1 }, { 32, 1 } };
    for (const auto& c : cases)
        EXPECT_EQ(VxAspectRatioIndexToCode(c[0]), c[1]) << c[0];
}

TEST(VxRatioClassTest, FlagToIndexInvertsIndexToCodeAndRefusesMixedFlags)
{
    // A refused flag also gives 0, so the result alone does not tell code 1 from a mixed flag.
    for (int index = 0; index <= 12; ++index)
        EXPECT_EQ(VxAspectRatioFlagToIndex(VxAspectRatioIndexToCode(index)), index);
    for (const int flag : { 0, 3, 6, 8192, -1, 1 << 30 })
        EXPECT_EQ(VxAspectRatioFlagToIndex(flag), 0) << flag;
}

} // namespace
