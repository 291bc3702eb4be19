#include "SegmentMasks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<std::uint8_t> maskOf(void (*mode)(const float*, int, int, bool, std::uint8_t*, int),
    const std::vector<float>& values, int perPixel, bool complement)
{
    const int width = static_cast<int>(values.size()) / perPixel;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width), 7);
    mode(values.data(), width, 1, complement, mask.data(), width);
    return mask;
}

TEST(SegmentMasksTest, BytesAreClampedAndNaNIsZero)
{
    const float values[][2] = { { 0.5f, 128 }, { 0.7f, 179 }, { 1.2f, 255 }, { -0.1f, 0 }, { NAN, 0 }, { 1.0f, 255 } };
    for (const auto& value : values)
        EXPECT_EQ(VxcMaskByte(value[0]), value[1]) << value[0];
    EXPECT_NEAR(VxcShapeMaskValue(0.5f, kSegmentDefaultCurve), 0.5f, 1e-4f);
    EXPECT_NEAR(VxcShapeMaskValue(0.1f, kSegmentDefaultCurve), 0.0f, 1e-4f);
    EXPECT_NEAR(VxcShapeMaskValue(0.9f, kSegmentDefaultCurve), 1.0f, 1e-4f);
}

TEST(SegmentMasksTest, EachModeMapsItsValues)
{
    EXPECT_EQ(maskOf(VxcSoftmaxMask, { 3.0f, 3.0f }, 2, false), std::vector<std::uint8_t> { 128 });
    EXPECT_EQ(maskOf(VxcChannelMask, { 0.2f, 0.6f, 1.5f, NAN }, 2, false), (std::vector<std::uint8_t> { 51, 255 }));
    EXPECT_EQ(maskOf(VxcChannelMask, { 0.2f, 0.6f, 1.5f, NAN }, 2, true), (std::vector<std::uint8_t> { 153, 0 }));
    EXPECT_EQ(maskOf(VxcCutMask, { 0.49f, 0.5f, 0.7f }, 1, false), (std::vector<std::uint8_t> { 0, 128, 179 }));
    EXPECT_EQ(maskOf(VxcCutMask, { 0.51f, 0.5f, 0.2f }, 1, true), (std::vector<std::uint8_t> { 255, 128, 51 }));
    EXPECT_EQ(maskOf(VxcShapedMask, { 0.9f, 0.1f, 0.1f, 0.2f }, 2, false), (std::vector<std::uint8_t> { 255, 0 }));
}

TEST(SegmentMasksTest, NormalisedMaskCutsAtTheThreshold)
{
    // Normalised to 0, 0.5, 1 and 0.0577 (shaped 0.0098: byte 3, snapped to 0).
    const std::vector<float> values { 2.0f, 4.0f, 6.0f, 2.23094f };
    std::vector<std::uint8_t> mask(4);
    VxcNormalisedMask(values.data(), 4, 1, false, 0.5f, mask.data(), 4);
    EXPECT_EQ(mask, (std::vector<std::uint8_t> { 0, 255, 255, 0 }));
    VxcNormalisedMask(values.data(), 4, 1, true, 0.5f, mask.data(), 4);
    EXPECT_EQ(mask, (std::vector<std::uint8_t> { 255, 0, 0, 255 }));
    // A flat map normalises to 0 everywhere instead of dividing 0 by 0.
    const std::vector<float> flat(4, 3.0f);
    VxcNormalisedMask(flat.data(), 4, 1, false, 0.5f, mask.data(), 4);
    EXPECT_EQ(mask, (std::vector<std::uint8_t>(4, 0)));
    VxcNormalisedMask(flat.data(), 4, 1, true, 0.5f, mask.data(), 4);
    EXPECT_EQ(mask, (std::vector<std::uint8_t>(4, 255)));
}

} // namespace
