// The live window geometry against direct computations of the placement each fill mode gives.
#include "CVxLiveWindowGeometry.h"

#include "CTestVideoFrame.h"
#include "GeometryExpectations.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 1920x1080 centred on the origin with y up, so the top is the greater y.
const SVxRectF kCanvas { -960, 540, 960, -540 };

// One placement to check; the translation is in view pixels with y down, and scale and translation
// count only in mode 3.
struct SPlacementCase {
    const char* name;
    int fillMode;
    float scale;
    CVxPointF translation;
    float viewWidth;
    float viewHeight;
};

// The placement written out: the view's centre plus the per-axis scale of the mode, y flipped.
CVxPointF expectedView(const SPlacementCase& c, const SVxRectF& r, const CVxPointF& p)
{
    const float rw = r.right - r.left;
    const float rh = r.top - r.bottom;
    // Crop takes the larger ratio and is also what an unknown mode gets: 480x480 on the canvas
    // gives max(0.25, 0.444) = 0.444.
    float sx = std::max(c.viewWidth / rw, c.viewHeight / rh);
    float sy = sx;
    float ex = 0;
    float ey = 0;
    if (c.fillMode == 1)
        sx = sy = std::min(c.viewWidth / rw, c.viewHeight / rh);
    if (c.fillMode == 2) {
        sx = c.viewWidth / rw;
        sy = c.viewHeight / rh;
    }
    if (c.fillMode == 3) {
        // Freestyle scales from the width alone: 480 x 0.5 / 1920 = 0.125, whatever the view's
        // height.
        sx = sy = c.viewWidth * c.scale / rw;
        ex = c.translation.x;
        ey = c.translation.y;
    }
    const float cx = (r.left + r.right) / 2;
    const float cy = (r.top + r.bottom) / 2;
    // The canvas's y is flipped by the minus sign, but the translation is added, as it already
    // points down.
    return { c.viewWidth / 2 + sx * (p.x - cx) + ex, c.viewHeight / 2 - sy * (p.y - cy) + ey };
}

const SPlacementCase kPlacements[] = {
    { "crop", 0, 1, {}, 480, 480 },
    { "fit", 1, 1, {}, 480, 480 },
    { "stretch", 2, 1, {}, 480, 480 },
    { "freestyle", 3, 0.5f, { 10, 0 }, 480, 480 },
    { "freestyle moved down", 3, 2, { -15, 25 }, 640, 360 },
    { "unknown mode crops", 7, 1, {}, 300, 600 },
    { "fit in a wide view", 1, 1, {}, 900, 200 },
};

CVxLiveWindowGeometry geometryFor(const SPlacementCase& c, const SVxRectF& canvas)
{
    // Each call starts from a new object, so no mapping computed for one case can leak into the
    // next.
    CVxLiveWindowGeometry geometry;
    geometry.setFillMode(c.fillMode);
    geometry.setImageScale(c.scale);
    geometry.setImageTranslation(c.translation);
    geometry.setViewSize(c.viewWidth, c.viewHeight);
    geometry.setCanvasRect(canvas);
    return geometry;
}

void expectPoint(const CVxPointF& actual, const CVxPointF& expected, const char* what)
{
    // The tolerance takes up float rounding; the label names the failing case in the loops.
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST(CVxLiveWindowGeometryTest, EveryFillModePlacesTheCanvasAsItsScaleSays)
{
    // Two opposite corners, the centre and a point off both axes, whose unequal coordinates would
    // show swapped axes or a wrong sign.
    const CVxPointF points[] = { { 960, 540 }, { -960, -540 }, { 0, 0 }, { 123.5f, -321 } };
    for (const SPlacementCase& c : kPlacements) {
        CVxLiveWindowGeometry geometry = geometryFor(c, kCanvas);
        for (const CVxPointF& point : points) {
            const CVxPointF view = geometry.mapCanvasToView(point);
            expectPoint(view, expectedView(c, kCanvas, point), c.name);
            // The way back must hold outside the view too: under crop the corner maps to x = 666.7
            // in a view 480 wide, and clamping would lose it.
            expectPoint(geometry.mapViewToCanvas(view), point, c.name);
        }
    }
}

TEST(CVxLiveWindowGeometryTest, TheCornerOfAWideCanvasInASquareView)
{
    // Written out by hand: fit scales by 1/4, crop by 4/9, stretch by 1/4 and 4/9.
    const struct {
        int fillMode;
        float scale;
        CVxPointF translation;
        CVxPointF corner;
    } cases[] = {
        { 1, 1, {}, { 480, 105 } },
        { 0, 1, {}, { 666.667f, 0 } },
        { 2, 1, {}, { 480, 0 } },
        { 3, 0.5f, { 10, 0 }, { 370, 172.5f } },
    };
    // Checks against literals, independently of expectedView(). In the last row the scale is 480 x
    // 0.5 / 1920 = 1/8, so x = 240 + 120 + 10 = 370 and y = 240 - 67.5 = 172.5.
    for (const auto& c : cases) {
        CVxLiveWindowGeometry geometry = geometryFor({ "", c.fillMode, c.scale, c.translation, 480, 480 }, kCanvas);
        expectPoint(geometry.mapCanvasToView({ 960, 540 }), c.corner, "corner");
    }
}

TEST(CVxLiveWindowGeometryTest, NormalisedPointsSpanTheReferenceRectangle)
{
    for (const SPlacementCase& c : kPlacements) {
        CVxLiveWindowGeometry geometry = geometryFor(c, kCanvas);
        // The origin's place in the view, which is not always the view's centre: the translation
        // of 10 moves it to (250, 240).
        const CVxPointF centre = expectedView(c, kCanvas, { 0, 0 });
        expectPoint(geometry.mapViewToNormalized(centre), { 0, 0 }, c.name);
        expectPoint(geometry.mapNormalizedToView({ 1, 1 }), expectedView(c, kCanvas, { 960, 540 }), c.name);
        // Normalised y points up and spans -1 to 1 over the canvas, so 0.5 stands for half of 540,
        // that is 270.
        expectPoint(geometry.mapNormalizedToView({ -1, 0.5f }), expectedView(c, kCanvas, { -960, 270 }), c.name);
        expectPoint(
            geometry.mapViewToNormalized(geometry.mapNormalizedToView({ 0.25f, -0.75f })), { 0.25f, -0.75f }, c.name);
    }
}

TEST(CVxLiveWindowGeometryTest, AFramesRectangleWinsOverTheCanvasAndTurnsWithTheFrame)
{
    const struct {
        int rotation;
        SVxRectF rect;
    } cases[] = {
        { 0, { -960, 540, 960, -540 } },
        { 1, { -540, 960, 540, -960 } },
        { 2, { -960, 540, 960, -540 } },
        { 3, { -540, 960, 540, -960 } },
    };
    for (const auto& c : cases) {
        STestFrameShape shape;
        shape.imagePosition = { 1920, 1080, 0, 0 };
        shape.displayRotation = c.rotation;
        const CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create(shape);
        CVxLiveWindowGeometry geometry;
        geometry.setViewSize(400, 400);
        geometry.setFillMode(1);
        // A canvas far too small to give the expected result, so the test fails if it is used in
        // place of the frame's rectangle. Odd rotations swap the rectangle's sides.
        geometry.setCanvasRect({ -10, 10, 10, -10 });
        geometry.setImageRectFromFrame(frame.get());
        expectRect(geometry.imageRect(), c.rect, 0.01f);
        // Fit: the frame's longer side fills the view.
        const float scale = 400.0f / std::max(c.rect.right - c.rect.left, c.rect.top - c.rect.bottom);
        // At rotation 0 the scale is 400 / 1920, which puts the corner at (400, 87.5); at rotation
        // 1 it lands at (312.5, 0).
        expectPoint(geometry.mapCanvasToView({ c.rect.right, c.rect.top }),
            { 200 + scale * c.rect.right, 200 - scale * c.rect.top }, "frame corner");
    }
}

TEST(CVxLiveWindowGeometryTest, AFramesRectangleTakesItsAspectAndProxyScale)
{
    STestFrameShape shape;
    shape.imagePosition = { 720, 576, 0, 0 };
    shape.pixelAspectRatio = { 16, 15 };
    shape.proxyScale = { 1, 2 };
    const CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create(shape);
    CVxLiveWindowGeometry geometry;
    geometry.setImageRectFromFrame(frame.get());
    // The expected value comes from the shared helper, so this checks that position, aspect and
    // proxy scale are passed on, not the arithmetic itself.
    expectRect(geometry.imageRect(), VxImageRectWithAspect({ 720, 576, 0, 0 }, { 16, 15 }, { 1, 2 }));
    // A null frame must clear the rectangle, not leave that of the last frame.
    geometry.setImageRectFromFrame(nullptr);
    expectRect(geometry.imageRect(), { 0, 0, 0, 0 });
}

TEST(CVxLiveWindowGeometryTest, TinyChangesAreIgnoredAndRealOnesRecompute)
{
    CVxLiveWindowGeometry geometry = geometryFor({ "", 3, 1, {}, 480, 480 }, kCanvas);
    // Mapping once here makes sure that the setters below act on a geometry that has already been
    // used.
    const CVxPointF before = geometry.mapCanvasToView({ 960, 540 });
    geometry.setImageScale(1.000001f);
    expectPoint(geometry.mapCanvasToView({ 960, 540 }), before, "fuzzy-equal scale");
    geometry.setImageScale(2);
    // The scale is now 480 x 2 / 1920 = 0.5, which moves the corner 480 right of and 270 above the
    // view's centre.
    expectPoint(geometry.mapCanvasToView({ 960, 540 }), { 240 + 480, 240 - 270 }, "doubled scale");
    geometry.setViewSize(960, 480);
    expectPoint(geometry.mapCanvasToView({ 0, 0 }), { 480, 240 }, "new view size");
}

// A suite of its own, since GoogleTest does not let TEST and TEST_F share a suite name.
class CVxLiveWindowGeometryLogTest : public LoggerTest { };

TEST_F(CVxLiveWindowGeometryLogTest, WithoutARectangleTheMappingsAreTheIdentity)
{
    VxSetLogToFile(true);
    CVxLiveWindowGeometry geometry;
    expectPoint(geometry.mapCanvasToView({ 12, -34 }), { 12, -34 }, "identity");
    expectPoint(geometry.mapNormalizedToView({ 0.5f, 0.5f }), { 0.5f, 0.5f }, "no size");
    expectPoint(geometry.mapViewToNormalized({ 3, 4 }), { 3, 4 }, "no size");
    // Three mappings leave two records, and the count at the end stays at 2, so mapping with a
    // view size logs nothing more.
    ASSERT_EQ(fileRecords().size(), 2u);
    EXPECT_NE(fileRecords()[0].find("Live window size is empty!"), std::string::npos);

    // With a size but no rectangle the view itself is the reference.
    geometry.setViewSize(200, 100);
    // In a 200x100 view (1, 1) is the top-right corner, and (50, 75) lies half of the half-width
    // left of the centre and half of the half-height below it, hence -0.5 twice.
    expectPoint(geometry.mapNormalizedToView({ 1, 1 }), { 200, 0 }, "view corner");
    expectPoint(geometry.mapViewToNormalized({ 50, 75 }), { -0.5f, -0.5f }, "view point");
    EXPECT_EQ(fileRecords().size(), 2u);
}

} // namespace
