#include "VxcFaceGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool operator==(const SVxcRect& a, const SVxcRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void expectFaceBox(const SVxcFaceBox& box, float left, float top, float right, float bottom)
{
    EXPECT_FLOAT_EQ(box.left, left);
    EXPECT_FLOAT_EQ(box.top, top);
    EXPECT_FLOAT_EQ(box.right, right);
    EXPECT_FLOAT_EQ(box.bottom, bottom);
}

void expectRect(const SVxcRect& rect, int left, int top, int right, int bottom)
{
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

} // namespace

TEST(VxcFaceGeometryTest, PointsAndBoxesTurnUpAndBackUnchangedAtEveryRotation)
{
    const int width = 640;
    const int height = 480;
    for (const int rotation : { 0, 90, 180, 270 }) {
        SCOPED_TRACE(rotation);
        const bool quarter = rotation == 90 || rotation == 270;
        const int uprightWidth = quarter ? height : width;
        const int uprightHeight = quarter ? width : height;
        for (const SVxcPoint2f point : { SVxcPoint2f { 0, 0 }, SVxcPoint2f { 10, 20 }, SVxcPoint2f { 100.5f, 3 } }) {
            const SVxcPoint2f back = rotatePointBack(point, rotation, width, height);
            EXPECT_GE(back.x, 0.0f);
            EXPECT_LE(back.x, width - 1.0f);
            EXPECT_GE(back.y, 0.0f);
            EXPECT_LE(back.y, height - 1.0f);
            const SVxcPoint2f again = rotatePointUpright(back, rotation, width, height);
            EXPECT_FLOAT_EQ(again.x, point.x);
            EXPECT_FLOAT_EQ(again.y, point.y);
        }
        // A box turns as its corners do.
        const SVxcRect upright { 10, 20, 110, 70 };
        ASSERT_LT(upright.right, uprightWidth);
        ASSERT_LT(upright.bottom, uprightHeight);
        const SVxcRect back = rotateRectBack(upright, rotation, width, height);
        const SVxcPoint2f a = rotatePointBack({ 10, 20 }, rotation, width, height);
        const SVxcPoint2f b = rotatePointBack({ 110, 70 }, rotation, width, height);
        expectRect(back, static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
            static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y)));
        EXPECT_TRUE(rotateRectUpright(back, rotation, width, height) == upright);
        const SVxcFaceBox floatBack = rotateBoxBack({ 10, 20, 110, 70 }, rotation, width, height);
        EXPECT_TRUE(roundBox(floatBack) == back);
    }
    const SVxcPoint2f turned = rotatePointBack({ 10, 20 }, 90, 640, 480);
    EXPECT_FLOAT_EQ(turned.x, 20);
    EXPECT_FLOAT_EQ(turned.y, 469);
}

TEST(VxcFaceGeometryTest, DetectorBoxClampFixesAspectAndMinimumSide)
{
    // Inside: unchanged.
    expectFaceBox(clampDetectorBox({ 10, 10, 40, 50 }, 64, 64), 10, 10, 40, 50);
    // Past the right and bottom, and before the left.
    expectFaceBox(clampDetectorBox({ -5, 30, 70, 80 }, 64, 64), 0, 30, 63, 63);
    // Too narrow (width 9, height 41): widened by 41 / 4 towards the far side.
    expectFaceBox(clampDetectorBox({ 2, 10, 10, 50 }, 64, 64), 2, 10, 20.25f, 50);
    // Too narrow near the right edge: widened to the left.
    expectFaceBox(clampDetectorBox({ 55, 10, 63, 50 }, 64, 64), 44.75f, 10, 63, 50);
    // Too small: grows to 16 without a clamp.
    expectFaceBox(clampDetectorBox({ 60, 60, 63, 63 }, 64, 64), 48, 48, 63, 63);
}

TEST(VxcFaceGeometryTest, FaceBoxOfDetectionScalesTurnsAndRounds)
{
    SVxcFaceBox upright {};
    const SVxcRect box = faceBoxOfDetection({ 10, 20, 40, 50 }, 256, 256, 2.5f, 2.8125f, 90, 1280, 720, &upright);
    expectFaceBox(upright, 25, 56.25f, 100, 140.625f);
    // (t, H - 1 - r, b, H - 1 - l) of the upright box in the 1280 x 720 frame as given.
    expectRect(box, 56, 619, 141, 694);
}

TEST(VxcFaceGeometryTest, GrowBoxStaysInsideAndValidityNeedsTwentyPixels)
{
    expectFaceBox(growBox({ 10, 10, 109, 59 }, 0.05f, 640, 480), 5, 8, 114, 61);
    expectFaceBox(growBox({ 2, 1, 639, 479 }, 0.05f, 640, 480), 0, 0, 639, 479);
    SVxcRect edge { 0, 0, 640, 480 };
    EXPECT_TRUE(isCropBoxValid(&edge, 640, 480));
    expectRect(edge, 0, 0, 639, 479);
    SVxcRect narrow { 10, 10, 29, 60 };
    EXPECT_FALSE(isCropBoxValid(&narrow, 640, 480));
    SVxcRect outside { -1, 10, 60, 60 };
    EXPECT_FALSE(isCropBoxValid(&outside, 640, 480));
}

TEST(VxcFaceGeometryTest, SquareCropGrowsSquaresAndReusesTheEnclosingPreviousCrop)
{
    // Width 100, height 60, grown by 15 and 9, then heightened upward by 52.
    SVxcSquareCrop square = squareCrop({ 100, 100, 200, 160 }, 0.15f, nullptr, 640, 480);
    expectRect(square.crop, 85, 39, 215, 169);
    expectRect(square.clamped, 85, 39, 215, 169);
    // Touching the left edge: the grow fraction is 0.18; the crop is heightened, the clamped left stays 0.
    square = squareCrop({ -10, 100, 50, 220 }, 0.15f, nullptr, 640, 480);
    EXPECT_EQ(square.clamped.left, 0);
    EXPECT_EQ(square.crop.right - square.crop.left, square.crop.bottom - square.crop.top);
    // Narrower than high, at the left edge: widened on the left only.
    square = squareCrop({ 0, 100, 40, 220 }, 0.15f, nullptr, 640, 480);
    EXPECT_LT(square.crop.left, 0);
    EXPECT_EQ(square.clamped.left, 0);
    EXPECT_EQ(square.crop.right, 40 + 6);
    const SVxcFaceBox previous { 80, 80, 230, 230 };
    square = squareCrop({ 100, 100, 200, 200 }, 0.15f, &previous, 640, 480);
    expectRect(square.crop, 80, 80, 230, 230);
}

TEST(VxcFaceGeometryTest, AlignedCropReusesAnEnclosingPreviousCropAndFollowsHistory)
{
    const SVxcFaceBox box { 100, 100, 200, 200 };
    expectFaceBox(alignedCrop(box, 0.15f, 640, 480, {}), 85, 85, 215, 215);
    const SVxcFaceBox previousCrop { 90, 90, 220, 220 };
    SVxcAlignedCropHistory history;
    history.previousCrop = &previousCrop;
    expectFaceBox(alignedCrop(box, 0.15f, 640, 480, history), 90, 90, 220, 220);
    // A box much larger than the previous box moves towards it: (108, 108, 162, 162) + 0.1 x box.
    const SVxcFaceBox small { 140, 140, 160, 160 };
    const SVxcFaceBox previousBox { 120, 120, 180, 180 };
    history.previousCrop = &small;
    history.previousBox = &previousBox;
    expectFaceBox(alignedCrop(box, 0.15f, 640, 480, history), 108, 108, 192, 192);
    // A tight box inside the new box replaces the crop; a turned face keeps its far side.
    const SVxcFaceBox tight { 110, 110, 190, 190 };
    history.previousBox = nullptr;
    history.previousTight = &tight;
    history.angle = 40.0f;
    expectFaceBox(alignedCrop(box, 0.15f, 640, 480, history), 100, 110, 190, 190);
}

TEST(VxcFaceGeometryTest, PoseAnglesWrapTheRollIntoTheHalfTurn)
{
    struct Row {
        float a;
        int rotation;
        float roll;
    };
    for (const Row row : { Row { 170, 270, -100 }, Row { -100, 90, 170 }, Row { 10, 0, 10 }, Row { 0, 180, -180 } }) {
        SVxcFaceResult face {};
        setPoseAngles({ row.a, 2.0f, 3.0f }, true, row.rotation, &face);
        EXPECT_FLOAT_EQ(face.poseAngles[2], row.roll);
        EXPECT_FLOAT_EQ(face.poseAngles[0], 3.0f);
        EXPECT_FLOAT_EQ(face.poseAngles[1], 2.4f);
        EXPECT_EQ(face.hasAngles, 1);
    }
    SVxcFaceResult face {};
    face.poseAngles[1] = 5.0f;
    face.hasAngles = 1;
    setPoseAngles({ 1, 2, 3 }, false, 0, &face);
    EXPECT_EQ(face.hasAngles, 0);
    EXPECT_EQ(face.poseAngles[1], 0.0f);
}

TEST(VxcFaceGeometryTest, ElongatedFramesAreTiledWithAThirdOverlap)
{
    // C = (600 / 256 + 0.5) x 256 = 728, overlap 242, starts 0, 486, 972, then 1920 - 728 - 1.
    const std::vector<SVxcRect> tiles = faceTiles(1920, 600, 0, 256, 256);
    ASSERT_EQ(tiles.size(), 4u);
    expectRect(tiles[0], 0, 0, 727, 599);
    expectRect(tiles[1], 486, 0, 1213, 599);
    expectRect(tiles[2], 972, 0, 1699, 599);
    expectRect(tiles[3], 1191, 0, 1918, 599);
    EXPECT_TRUE(faceTiles(1280, 720, 0, 256, 256).empty());
    // Portrait, turned: the detector's height lies along the frame's short side.
    const std::vector<SVxcRect> portrait = faceTiles(300, 900, 90, 128, 64);
    ASSERT_FALSE(portrait.empty());
    EXPECT_EQ(portrait[0].bottom, static_cast<int>((300 / 64.0 + 0.5) * 128) - 1);
    EXPECT_EQ(portrait[0].right, 299);
    // A tile side not shorter than the frame: one tile, the whole frame.
    const std::vector<SVxcRect> whole = faceTiles(800, 300, 0, 256, 64);
    ASSERT_EQ(whole.size(), 1u);
    expectRect(whole[0], 0, 0, 799, 299);
}
