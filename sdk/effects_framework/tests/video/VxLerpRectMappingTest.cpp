/*
 * Checks the scale, centre and offset that map an interpolated rectangle onto a target, at both
 * ends and half way, and the flag for leaving the bounds. Rectangles are written left, top, right,
 * bottom with y pointing up.
 */
#include "VxLerpRectMapping.h"

#include <gtest/gtest.h>

TEST(VxLerpRectMappingTest, TheMappingMovesFromTheStartRectangleToTheEndOne)
{
    const SVxRectF bounds { -10, 10, 10, -10 };
    const SVxRectF target { -4, 4, 4, -4 };
    const SVxRectF start { -2, 2, 2, -2 };
    const SVxRectF end { 0, 8, 8, 0 };

    const SVxRectMapping first = VxLerpRectMapping(bounds, target, start, end, 0.0f);
    EXPECT_FLOAT_EQ(first.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(first.scaleY, 2.0f);
    EXPECT_FLOAT_EQ(first.centerX, 0.0f);
    EXPECT_FLOAT_EQ(first.offsetY, 0.0f);
    EXPECT_FALSE(first.outOfBounds);

    // The scale is itself interpolated: 1.5 is the mean of 8/4 = 2 and 8/8 = 1, whereas a
    // rectangle taken half way, 6 wide, would give 8/6.
    const SVxRectMapping half = VxLerpRectMapping(bounds, target, start, end, 0.5f);
    EXPECT_FLOAT_EQ(half.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(half.centerX, 2.0f);
    EXPECT_FLOAT_EQ(half.centerY, 2.0f);
    EXPECT_FLOAT_EQ(half.offsetX, -2.0f);

    const SVxRectMapping last = VxLerpRectMapping(bounds, target, start, end, 1.0f);
    EXPECT_FLOAT_EQ(last.scaleY, 1.0f);
    EXPECT_FLOAT_EQ(last.offsetY, -4.0f);
}

TEST(VxLerpRectMappingTest, ARectangleMoreThanOneUnitOutsideTheBoundsIsReported)
{
    const SVxRectF bounds { -10, 10, 10, -10 };
    const SVxRectF target { -1, 1, 1, -1 };
    const SVxRectF inside { -10.5f, 10.5f, 10.5f, -10.5f };
    // The top is 1.5 past the bound, over the margin of 1; inside exceeds the bounds by 0.5 on
    // every side.
    const SVxRectF outside { -9, 11.5f, 9, -9 };
    EXPECT_FALSE(VxLerpRectMapping(bounds, target, inside, inside, 0.5f).outOfBounds);
    EXPECT_TRUE(VxLerpRectMapping(bounds, target, outside, inside, 0.0f).outOfBounds);
    // The end counts only once the mapping moves towards it.
    EXPECT_FALSE(VxLerpRectMapping(bounds, target, inside, outside, 0.0f).outOfBounds);
    EXPECT_TRUE(VxLerpRectMapping(bounds, target, inside, outside, 0.25f).outOfBounds);
}
