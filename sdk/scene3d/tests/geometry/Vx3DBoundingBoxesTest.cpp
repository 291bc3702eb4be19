// Boxes of shapes, point sets, transformed boxes and Bezier outlines.
#include "Vx3DBoundingBoxes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectBox(const SVx3DBoundingBox& box, const SVx3DBoundingBox& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(box.minX, expected.minX, tolerance);
    EXPECT_NEAR(box.maxX, expected.maxX, tolerance);
    EXPECT_NEAR(box.minY, expected.minY, tolerance);
    EXPECT_NEAR(box.maxY, expected.maxY, tolerance);
    EXPECT_NEAR(box.minZ, expected.minZ, tolerance);
    EXPECT_NEAR(box.maxZ, expected.maxZ, tolerance);
}

TEST(Vx3DBoundingBoxes, ShapesAndPointSetsBoxTheirExtent)
{
    expectBox(Vx3DCuboidBox(2, 4, 6), { -1, 1, -2, 2, -3, 3 });
    expectBox(Vx3DPlaneBox(2, 4), { -1, 1, -2, 2, 0, 0 });
    expectBox(Vx3DSphereBox(5), { -5, 5, -5, 5, -5, 5 });
    const CVxVector3D points[4] = { { 1, -2, 3 }, { -4, 5, 0 }, { 2, 2, -7 }, { 0, 0, 0 } };
    expectBox(Vx3DBoxOfPoints(points), { -4, 2, -2, 5, -7, 3 });
    expectBox(Vx3DUnionBox({ -1, 1, -1, 1, 0, 0 }, { 0, 3, -5, 0, -1, 2 }), { -1, 3, -5, 1, -1, 2 });
    const CVxVector3D half = Vx3DLerp({ 0, 2, 4 }, { 2, 0, -4 }, 0.25f);
    EXPECT_FLOAT_EQ(half.x, 0.5f);
    EXPECT_FLOAT_EQ(half.y, 1.5f);
    EXPECT_FLOAT_EQ(half.z, 2);
}

TEST(Vx3DBoundingBoxes, TransformedBoxesHoldTheirMappedCorners)
{
    const SVx3DBoundingBox square { -1, 1, -1, 1, -0.5f, 0.5f };
    CVxMatrix4x4 turn;
    turn.rotate(45, 0, 0, 1);
    const float r = std::sqrt(2.0f);
    expectBox(Vx3DTransformBox(square, turn), { -r, r, -r, r, -0.5f, 0.5f });
    CVxMatrix4x4 moved;
    moved.translate(10, 0, 0);
    moved.scale(2, 1, 1);
    expectBox(Vx3DTransformBox(square, moved), { 8, 12, -1, 1, -0.5f, 0.5f });
    expectBox(Vx3DTransformBox(square, CVxMatrix4x4()), square, 0);
}

TEST(Vx3DBoundingBoxes, BicubicOutlinesBoxTheirCurvesExactly)
{
    // The default surface: straight edges along a 1280 by 720 rectangle.
    const SVx3DOutlineCorner flat[4] = {
        { { -640, 360, 0 }, { -215, 360, 0 }, { -640, 120, 0 } },
        { { -640, -360, 0 }, { -640, -120, 0 }, { -215, -360, 0 } },
        { { 640, -360, 0 }, { 215, -360, 0 }, { 640, -120, 0 } },
        { { 640, 360, 0 }, { 640, 120, 0 }, { 215, 360, 0 } },
    };
    expectBox(Vx3DBicubicOutlineBox(flat), { -640, 640, -360, 360, 0, 0 });

    // Control points pulled outward and forward: the curves bulge beyond the corners, by the
    // curve's extreme, not its control points.
    SVx3DOutlineCorner bulging[4] = { flat[0], flat[1], flat[2], flat[3] };
    bulging[0].forward = { -1000, 120, 300 };
    bulging[1].backward = { -1000, -120, 300 };
    const SVx3DBoundingBox box = Vx3DBicubicOutlineBox(bulging);
    // The left edge: x(t) = -640 (1-t)^3 - 3000 (1-t)^2 t - 3000 (1-t) t^2 - 640 t^3 is lowest at 0.5.
    EXPECT_NEAR(box.minX, -640 * 0.25f - 1000 * 0.75f, 1e-2f);
    EXPECT_NEAR(box.maxZ, 300 * 0.75f, 1e-2f);
    EXPECT_EQ(box.maxX, 640);
    EXPECT_EQ(box.minZ, 0);
}

} // namespace
