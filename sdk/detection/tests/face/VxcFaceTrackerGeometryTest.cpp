#include "VxcFaceTrackerGeometry.h"

#include "FaceNetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(VxcFaceTrackerGeometryTest, CropRegionIsKeptMovedOrMadeAfresh)
{
    const SVxcFaceTrackerSettings settings;
    // A 100-pixel box: margin 7.5, guard 3.75.
    const SVxcFaceBox box { 100, 100, 199, 199 };
    const SVxcFaceBox fresh { 92.5f, 92.5f, 206.5f, 206.5f };
    struct SCase {
        const char* what;
        SVxcFaceBox region;
        SVxcFaceBox expected;
    };
    const std::vector<SCase> cases = {
        { "guards clear", { 96.2f, 96.2f, 202.8f, 202.8f }, { 96.2f, 96.2f, 202.8f, 202.8f } },
        { "left guard reached: moves left, keeps its width", { 96.3f, 96.2f, 202.8f, 202.8f },
            { 96.25f, 96.2f, 202.75f, 202.8f } },
        { "right guard reached: moves right", { 90.0f, 96.2f, 202.5f, 202.8f }, { 90.25f, 96.2f, 202.75f, 202.8f } },
        { "box outside the region", { 101.0f, 96.2f, 220.0f, 202.8f }, fresh },
        { "region leaves the picture", { -1.0f, 96.2f, 202.8f, 202.8f }, fresh },
        // 100 x 100 against 120 x 120 is below 1 / 1.15^2 - 0.05 of it.
        { "face too small for the region", { 90.0f, 90.0f, 210.0f, 210.0f }, fresh },
    };
    for (const SCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        expectFaceBox(VxcUpdateCropRegion(&testCase.region, box, 640, 480, settings, 1.0f), testCase.expected);
    }
    expectFaceBox(VxcUpdateCropRegion(nullptr, box, 640, 480, settings, 1.0f), fresh);
    // 0.672 of the region: enough with a landmark output (0.9 / 1.15^2 - 0.05 = 0.6305), not without.
    const SVxcFaceBox roomy { 90.0f, 90.0f, 212.0f, 212.0f };
    expectFaceBox(VxcUpdateCropRegion(&roomy, box, 640, 480, settings, 0.9f), roomy);
    expectFaceBox(VxcUpdateCropRegion(&roomy, box, 640, 480, settings, 1.0f), fresh);
    // A region moved against the picture's side is clipped there.
    const SVxcFaceBox nearEdge { 1.0f, 96.2f, 107.0f, 202.8f };
    expectFaceBox(VxcUpdateCropRegion(&nearEdge, { 3, 100, 102, 199 }, 640, 480, settings, 1.0f),
        { 0.0f, 96.2f, 106.0f, 202.8f });
}

TEST(VxcFaceTrackerGeometryTest, EdgeCasesAndTheirOffsets)
{
    struct SCase {
        SVxcFaceBox region;
        int edgeCase;
        int offsetX;
        int offsetY;
    };
    const std::vector<SCase> cases = {
        { { 0, 0, 99, 49 }, 0, 0, 0 },
        { { -5.7f, 0, 50, 49 }, 1, 5, 0 },
        { { -5.7f, -2.2f, 50, 40 }, 2, 5, 2 },
        { { -3, 10, 50, 60 }, 3, 3, 0 },
        { { 10, 0, 100, 49 }, 4, 0, 0 },
        { { 10, -4, 100, 49 }, 5, 0, 4 },
        { { 10, 5, 100, 50 }, 6, 0, 0 },
        { { 10, -1.5f, 60, 40 }, 7, 0, 1 },
        { { 10, 5, 60, 50 }, 8, 0, 0 },
    };
    for (const SCase& testCase : cases) {
        const SVxcCropEdge edge = VxcClassifyCropEdge(testCase.region, 100, 50);
        EXPECT_EQ(edge.edgeCase, testCase.edgeCase);
        EXPECT_EQ(edge.offsetX, testCase.offsetX) << testCase.edgeCase;
        EXPECT_EQ(edge.offsetY, testCase.offsetY) << testCase.edgeCase;
    }
    int width = 0;
    int height = 0;
    VxcBorderedCropSize({ 10.2f, 0, 49.6f, 19.4f }, 0.075f, &width, &height);
    // round(39.4) + 1 = 40, x 1.15 = 46, + 1; round(19.4) + 1 = 20, x 1.15 = 23, + 1.
    EXPECT_EQ(width, 47);
    EXPECT_EQ(height, 24);
}

} // namespace
