#include "VxPathDeviceArea.h"

#include <gtest/gtest.h>

namespace {

CVxMatrix4x4 pixels(float width, float height)
{
    CVxMatrix4x4 projection;
    projection.ortho(0, width, height, 0, -1, 1);
    return projection;
}

TEST(VxPathDeviceAreaTest, TheBoxLandsOnItsPixelsWithAMargin)
{
    const struct Case {
        const char* name;
        CVxPointF minimum;
        CVxPointF maximum;
        SVxPathViewport viewport;
        float topClipY;
        SVxPathViewport expected;
    } cases[] = {
        { "inside", { 10.5f, 20.5f }, { 30.5f, 40.5f }, { 0, 0, 100, 80 }, 1, { 9, 19, 23, 23 } },
        { "clamped to the viewport", { -10.5f, -10.5f }, { 30.5f, 500.5f }, { 0, 0, 100, 80 }, 1, { 0, 0, 32, 80 } },
        { "outside", { 200.5f, 10.5f }, { 300.5f, 20.5f }, { 0, 0, 100, 80 }, 1, { 100, 9, 0, 13 } },
        { "offset viewport", { 0.5f, 0.5f }, { 10.5f, 10.5f }, { 50, 20, 100, 80 }, 1, { 50, 20, 12, 12 } },
        // Clip-space y up the target: the projection's rows land the other way round.
        { "bottom-up clip space", { 10.5f, 0.5f }, { 20.5f, 10.5f }, { 0, 0, 100, 80 }, -1, { 9, 68, 13, 12 } },
    };
    for (const Case& c : cases) {
        SVxPathViewport area;
        ASSERT_TRUE(VxPathDeviceArea(c.minimum, c.maximum, pixels(float(c.viewport.width), float(c.viewport.height)),
            c.viewport, c.topClipY, &area))
            << c.name;
        EXPECT_EQ(area.x, c.expected.x) << c.name;
        EXPECT_EQ(area.y, c.expected.y) << c.name;
        EXPECT_EQ(area.width, c.expected.width) << c.name;
        EXPECT_EQ(area.height, c.expected.height) << c.name;
    }
}

TEST(VxPathDeviceAreaTest, ABoxReachingBehindTheEyeOrToNoPointHasNoArea)
{
    CVxMatrix4x4 perspective;
    perspective.perspective(60, 1, 0.1f, 100);
    perspective.translate(0, 0, -5);
    const SVxPathViewport viewport { 0, 0, 100, 100 };
    SVxPathViewport area { 1, 2, 3, 4 };
    // In front of the eye the corners land on a bounded area.
    EXPECT_TRUE(VxPathDeviceArea({ -1, -1 }, { 1, 1 }, perspective, viewport, 1, &area));
    EXPECT_GT(area.width, 0);
    // Tipped back about x, the far side of a long box passes the eye's plane.
    CVxMatrix4x4 tipped = perspective;
    tipped.rotate(80, 1, 0, 0);
    area = { 1, 2, 3, 4 };
    EXPECT_FALSE(VxPathDeviceArea({ -1, -100 }, { 1, 100 }, tipped, viewport, 1, &area));
    EXPECT_EQ(area.width, 3);
    EXPECT_FALSE(VxPathDeviceArea({ -1, -1 }, { INFINITY, 1 }, pixels(100, 100), viewport, 1, &area));
}

} // namespace
