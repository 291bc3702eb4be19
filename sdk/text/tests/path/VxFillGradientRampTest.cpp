#include "VxFillGradientRamp.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using Entry = std::array<int, 4>;

std::array<Entry, 256> rampOf(const std::vector<SVxGradientStop>& stops, bool premultiply)
{
    std::uint8_t bytes[1024];
    VxFillGradientRamp(stops, premultiply, bytes);
    std::array<Entry, 256> entries;
    for (int k = 0; k < 256; ++k)
        entries[std::size_t(k)] = { bytes[4 * k], bytes[4 * k + 1], bytes[4 * k + 2], bytes[4 * k + 3] };
    return entries;
}

TEST(VxFillGradientRampTest, EntriesInterpolateTheOrderedStopsAtKOver256)
{
    const SVxGradientStop red { { 1, 0, 0, 1 }, 0.25f };
    const SVxGradientStop blue { { 0, 0, 1, 1 }, 0.75f };
    const std::array<Entry, 256> ramp = rampOf({ red, blue }, true);
    EXPECT_EQ(ramp[0], (Entry { 255, 0, 0, 255 }));
    EXPECT_EQ(ramp[64], (Entry { 255, 0, 0, 255 }));
    // u = 128 / 256 = 0.5, half way.
    EXPECT_EQ(ramp[128], (Entry { 127, 0, 127, 255 }));
    EXPECT_EQ(ramp[192], (Entry { 0, 0, 255, 255 }));
    EXPECT_EQ(ramp[255], (Entry { 0, 0, 255, 255 }));
}

TEST(VxFillGradientRampTest, StopsOutOfOrderOrRangeAreDropped)
{
    const SVxGradientStop first { { 0, 1, 0, 1 }, 0.5f };
    const SVxGradientStop earlier { { 1, 0, 0, 1 }, 0.2f };
    const SVxGradientStop beyond { { 0, 0, 1, 1 }, 1.5f };
    const SVxGradientStop nan { { 0, 0, 1, 1 }, std::numeric_limits<float>::quiet_NaN() };
    for (const Entry& e : rampOf({ first, earlier, beyond, nan }, true))
        EXPECT_EQ(e, (Entry { 0, 255, 0, 255 }));
    for (const Entry& e : rampOf({}, true))
        EXPECT_EQ(e, (Entry { 255, 255, 255, 255 }));
}

TEST(VxFillGradientRampTest, AlphaScalesPremultipliedEntriesAndIsDroppedOtherwise)
{
    const SVxGradientStop half { { 1, 0.5f, 0, 0.5f }, 0 };
    EXPECT_EQ(rampOf({ half }, true)[100], (Entry { 127, 63, 0, 127 }));
    EXPECT_EQ(rampOf({ half }, false)[100], (Entry { 255, 127, 0, 255 }));
    // Colours outside 0 to 1 saturate.
    const SVxGradientStop bright { { 3, -1, std::numeric_limits<float>::quiet_NaN(), 1 }, 0 };
    EXPECT_EQ(rampOf({ bright }, true)[0], (Entry { 255, 0, 0, 255 }));
}

} // namespace
