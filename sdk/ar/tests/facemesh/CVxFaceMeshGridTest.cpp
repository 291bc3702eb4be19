#include "CVxFaceMeshGrid.h"

#include <gtest/gtest.h>

TEST(CVxFaceMeshGridTest, FortyCellsGiveTheirListsAndBorder)
{
    CVxFaceMeshGrid grid;
    grid.build(40);
    ASSERT_EQ(grid.vertexCount(), 1681);
    EXPECT_EQ(grid.listSize(0), 9600);
    EXPECT_EQ(grid.listSize(1), 19200);
    EXPECT_EQ(grid.listSize(2), 1681);
    for (int v = 0; v < grid.vertexCount(); ++v) {
        const int row = v / 41;
        const int column = v % 41;
        const CVxFaceMeshGrid::SVertex& vertex = grid.vertices()[std::size_t(v)];
        const bool border = row < 2 || row > 38 || column < 2 || column > 38;
        EXPECT_EQ(vertex.border, border ? 1.0f : 0.0f) << row << "," << column;
        EXPECT_FLOAT_EQ(vertex.x, float(column) * (1.0f / 40));
        EXPECT_FLOAT_EQ(vertex.y, float(row) * (1.0f / 40));
        EXPECT_EQ(grid.listData(2)[std::size_t(v)], v);
    }
}

TEST(CVxFaceMeshGridTest, CellsAreSplitAlongTheirRisingDiagonal)
{
    CVxFaceMeshGrid grid;
    grid.build(2);
    // Cell 3 is row 1, column 1: v 4, below 7, right 5, below right 8.
    const std::vector<std::uint16_t>& triangles = grid.listData(0);
    EXPECT_EQ(std::vector<std::uint16_t>(triangles.begin() + 18, triangles.end()),
        (std::vector<std::uint16_t> { 4, 7, 5, 5, 7, 8 }));
    const std::vector<std::uint16_t>& edges = grid.listData(1);
    EXPECT_EQ(std::vector<std::uint16_t>(edges.begin() + 36, edges.end()),
        (std::vector<std::uint16_t> { 4, 7, 7, 5, 5, 4, 5, 7, 7, 8, 8, 5 }));
}

TEST(CVxFaceMeshGridTest, CountsOutsideTheRangeLeaveTheGrid)
{
    CVxFaceMeshGrid grid;
    grid.build(255);
    EXPECT_EQ(grid.vertexCount(), 65536);
    EXPECT_EQ(grid.listData(0).back(), 65535);
    for (const int cells : { 1, 0, -4, 256 }) {
        grid.build(cells);
        EXPECT_EQ(grid.vertexCount(), 65536) << cells;
    }
    EXPECT_EQ(grid.listSize(3), 0);
}
