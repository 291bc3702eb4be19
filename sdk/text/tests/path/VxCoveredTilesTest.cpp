#include "VxCoveredTiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(VxCoveredTilesTest, RunsHoldEveryCoveredByteAndNoEmptyTile)
{
    constexpr int kWidth = 45;
    constexpr int kHeight = 21;
    constexpr int kTile = 8;
    std::vector<std::uint8_t> mask(kWidth * kHeight, 0);
    // A dot in the last, narrower column and row, a bar across two tiles and a dot in the first.
    const struct {
        int x;
        int y;
    } covered[] = { { 44, 20 }, { 9, 3 }, { 10, 3 }, { 11, 3 }, { 12, 3 }, { 13, 3 }, { 14, 3 }, { 15, 3 }, { 16, 3 },
        { 0, 0 } };
    for (const auto& p : covered)
        mask[std::size_t(p.y * kWidth + p.x)] = 7;
    std::vector<SVxPathViewport> runs { { 1, 2, 3, 4 } };
    VxCoveredTiles(mask.data(), kWidth, kHeight, kWidth, kTile, runs);
    const std::vector<SVxPathViewport> expected { { 0, 0, 24, 8 }, { 40, 16, 5, 5 } };
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].x, expected[i].x) << i;
        EXPECT_EQ(runs[i].y, expected[i].y) << i;
        EXPECT_EQ(runs[i].width, expected[i].width) << i;
        EXPECT_EQ(runs[i].height, expected[i].height) << i;
    }
}

} // namespace
