/*
 * Checks the three steps from a meta file's ratio text to a file name: parsing the names into a
 * bit mask, choosing the supported ratio nearest to a request, and turning that ratio into a
 * suffix. Each step is a plain function, tested by a table.
 */
#include "VxPackageRatioClasses.h"

#include <gtest/gtest.h>

namespace {

TEST(VxPackageRatioClassesTest, NamesAreComparedExactlyAndJoinedByBars)
{
    // An unknown name is skipped without spoiling its neighbours: "16v9|9V16" still gives 16:9.
    // The 13 known names together fill bits 0 to 12, which is 0x1FFF.
    const struct Case {
        const char* text;
        int mask;
    } cases[] = {
        { "", VxAspectRatio16v9 },
        { "16v9|9v16", VxAspectRatio16v9 | VxAspectRatio9v16 },
        { "9v16|1v1", VxAspectRatio9v16 | VxAspectRatio1v1 },
        { "1v1||4v3", VxAspectRatio1v1 | VxAspectRatio4v3 },
        { "16V9", 0 },
        { "16v9|9V16", VxAspectRatio16v9 },
        { " 1v1", 0 },
        { "cinema", 0 },
        { "16v9|9v16|1v1|4v3|3v4|18v9|9v18|2d39v1|2d55v1|21v9|9v21|6v7|7v6", 0x1FFF },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSupportedAspectRatios(CVxString(c.text)), c.mask) << c.text;
}

TEST(VxPackageRatioClassesTest, OnlySingleRatiosOtherThanLandscapeHaveASuffix)
{
    // A "d" takes the place of the decimal point, as in 2d39v1. Sets of several flags, the first
    // unused bit 0x2000 and -1, which has all bits set, are no single ratio and give no suffix.
    const struct Case {
        int flag;
        const char* suffix;
    } cases[] = {
        { VxAspectRatio16v9, "" },
        { VxAspectRatio1v1, "1v1" },
        { VxAspectRatio9v16, "9v16" },
        { VxAspectRatio4v3, "4v3" },
        { VxAspectRatio3v4, "3v4" },
        { VxAspectRatio18v9, "18v9" },
        { VxAspectRatio9v18, "9v18" },
        { VxAspectRatio239v100, "2d39v1" },
        { VxAspectRatio255v100, "2d55v1" },
        { VxAspectRatio21v9, "21v9" },
        { VxAspectRatio9v21, "9v21" },
        { VxAspectRatio6v7, "6v7" },
        { VxAspectRatio7v6, "7v6" },
        { 0, "" },
        { VxAspectRatio1v1 | VxAspectRatio9v16, "" },
        { 0x2000, "" },
        { -1, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(aspectRatioFileSuffix(c.flag), CVxString(c.suffix)) << c.flag;
}

TEST(VxPackageRatioClassesTest, NearestSupportedRatioBreaksTiesBySearchOrder)
{
    // Nearest means the smallest difference of width divided by height. For 6:7 (0.857), 3:4 is
    // 0.107 away and 1:1 is 0.143, so 3:4 wins. A requested set that shares a flag with the mask
    // comes back whole, including flags the mask lacks.
    const struct Case {
        const char* name;
        int requested;
        int supported;
        int expected;
    } cases[] = {
        { "supported as asked", VxAspectRatio9v16, VxAspectRatio16v9 | VxAspectRatio9v16, VxAspectRatio9v16 },
        { "landscape among portraits", VxAspectRatio16v9, VxAspectRatio9v16 | VxAspectRatio1v1, VxAspectRatio1v1 },
        { "landscape among wide", VxAspectRatio16v9, VxAspectRatio4v3 | VxAspectRatio18v9, VxAspectRatio18v9 },
        { "portrait", VxAspectRatio9v16, VxAspectRatio16v9 | VxAspectRatio1v1, VxAspectRatio1v1 },
        // 0.75 lies 0.25 from both; 1:1 is searched first although its bit is higher.
        { "tie", VxAspectRatio3v4, VxAspectRatio1v1 | VxAspectRatio9v18, VxAspectRatio1v1 },
        { "six by seven", VxAspectRatio6v7, VxAspectRatio1v1 | VxAspectRatio3v4, VxAspectRatio3v4 },
        { "cinema", VxAspectRatio239v100, VxAspectRatio21v9 | VxAspectRatio255v100, VxAspectRatio21v9 },
        { "nothing asked counts as 16:9", 0, VxAspectRatio9v16 | VxAspectRatio7v6, VxAspectRatio7v6 },
        { "a set that meets the mask", VxAspectRatio16v9 | VxAspectRatio9v16, VxAspectRatio9v16,
            VxAspectRatio16v9 | VxAspectRatio9v16 },
        { "a set that misses counts as 16:9", VxAspectRatio1v1 | VxAspectRatio9v16,
            VxAspectRatio4v3 | VxAspectRatio9v21, VxAspectRatio4v3 },
        { "empty mask", VxAspectRatio9v16, 0, VxAspectRatio16v9 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxNearestSupportedAspectRatio(c.requested, c.supported), c.expected) << c.name;

    // With one supported ratio, no request is too far away to be served by it.
    for (int shift = 0; shift < 13; ++shift)
        EXPECT_EQ(VxNearestSupportedAspectRatio(1 << shift, VxAspectRatio16v9), VxAspectRatio16v9) << shift;
}

} // namespace
