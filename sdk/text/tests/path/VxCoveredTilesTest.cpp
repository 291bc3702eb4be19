#include "VxCoveredTiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

void expectRuns(
    const std::vector<SVxPathViewport>& runs, const std::vector<SVxPathViewport>& expected, const char* kind)
{
    ASSERT_EQ(runs.size(), expected.size()) << kind;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].x, expected[i].x) << kind << " " << i;
        EXPECT_EQ(runs[i].y, expected[i].y) << kind << " " << i;
        EXPECT_EQ(runs[i].width, expected[i].width) << kind << " " << i;
        EXPECT_EQ(runs[i].height, expected[i].height) << kind << " " << i;
    }
}

TEST(VxCoveredTilesTest, RunsHoldEveryCoveredByteAndFullTilesGoApart)
{
    constexpr int kWidth = 45;
    constexpr int kHeight = 21;
    constexpr int kTile = 8;
    std::vector<std::uint8_t> mask(kWidth * kHeight, 0);
    // A dot in the first tile, a bar through the next two, two full tiles after them, and a dot in
    // the last, narrower column and row.
    mask[0] = 7;
    for (int x = 9; x < 17; ++x)
        mask[std::size_t(3 * kWidth + x)] = 255;
    for (int y = 0; y < 8; ++y) {
        for (int x = 24; x < 40; ++x)
            mask[std::size_t(y * kWidth + x)] = 255;
    }
    mask[std::size_t(20 * kWidth + 44)] = 1;
    std::vector<SVxPathViewport> partial { { 1, 2, 3, 4 } };
    std::vector<SVxPathViewport> full;
    VxCoveredTiles(mask.data(), kWidth, kHeight, kWidth, kTile, partial, full);
    expectRuns(partial, { { 0, 0, 24, 8 }, { 40, 16, 5, 5 } }, "partial");
    expectRuns(full, { { 24, 0, 16, 8 } }, "full");
}

} // namespace
