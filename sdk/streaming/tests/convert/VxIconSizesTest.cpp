/*
 * Table-driven checks of three pure sizing functions, each row pairing an input with the exact
 * result expected.
 */
#include "VxIconSizes_p.h"

#include <gtest/gtest.h>

#include <climits>

TEST(VxIconSizesTest, EngineSizesAreEvenWithinTheirRange)
{
    // Odd sizes go up to the next even number (161 gives 162), and results stay within 64 to 512,
    // even for INT_MAX and negatives.
    const struct {
        int asked;
        int size;
    } cases[] = { { 160, 160 }, { 161, 162 }, { 10, 64 }, { 63, 64 }, { 65, 66 }, { 511, 512 }, { 1000, 512 },
        { INT_MAX, 512 }, { -5, 64 } };
    for (const auto& c : cases)
        EXPECT_EQ(VxIconEngineSize(c.asked), c.size) << c.asked;
}

TEST(VxIconSizesTest, ReaderLimitTakesOnlyNumbersFrom1To127)
{
    // Null, non-numeric and out-of-range values fall back to 64, while text after a leading number
    // is ignored.
    const struct {
        const char* value;
        int limit;
    } cases[] = { { nullptr, 64 }, { "0", 64 }, { "128", 64 }, { "many", 64 }, { "-3", 64 }, { "127", 127 }, { "1", 1 },
        { "12 readers", 12 }, { "99999999999999999999", 64 } };
    for (const auto& c : cases)
        EXPECT_EQ(VxIconReaderLimit(c.value), c.limit) << (c.value ? c.value : "unset");
}

TEST(VxIconSizesTest, VideoThumbnailsHaveTheIconSizeAsTheirShorterSide)
{
    // The longer side is cut to a whole number, then made even: 160 * 320 / 240 = 213.3 gives 214.
    // The shorter side may stay odd, as 161 does.
    const struct {
        int width;
        int height;
        int iconSize;
        QSize thumbnail;
    } cases[] = {
        { 1920, 1080, 160, { 284, 160 } },
        { 1080, 1920, 160, { 160, 284 } },
        { 320, 240, 160, { 214, 160 } },
        { 240, 320, 160, { 160, 214 } },
        { 500, 500, 64, { 64, 64 } },
        { 4000, 2, 64, { 128000, 64 } },
        // Longer sides come out even.
        { 1000, 999, 160, { 160, 160 } },
        { 1001, 1000, 161, { 162, 161 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxVideoThumbnailSize(c.width, c.height, c.iconSize), c.thumbnail) << c.width << "x" << c.height;
}
