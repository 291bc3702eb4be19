/*
 * Pins which pixel format numbers count as YUV, high bit depth, GPU or half float, going from -2
 * to 20 so that numbers on both sides of the known formats must fall in no class.
 */
#include "VxPixelFormatTraits.h"

#include <gtest/gtest.h>

#include <set>

TEST(VxPixelFormatTraitsTest, FormatsAreClassified)
{
    const std::set<int> yuv = { 0, 1, 2, 3, 4, 5, 6, 15, 16, 17 };
    const std::set<int> highBitDepth = { 15, 16, 17 };
    const std::set<int> gpu = { 13, 14 };
    for (int format = -2; format <= 20; ++format) {
        EXPECT_EQ(VxIsYuvPixelFormat(format), yuv.count(format) == 1) << format;
        EXPECT_EQ(VxIsHighBitDepthPixelFormat(format), highBitDepth.count(format) == 1) << format;
        EXPECT_EQ(VxIsGpuPixelFormat(format), gpu.count(format) == 1) << format;
        EXPECT_EQ(VxIsHalfFloatPixelFormat(format), format == 14) << format;
    }
}
