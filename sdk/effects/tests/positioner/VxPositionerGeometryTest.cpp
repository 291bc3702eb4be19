// The positioner's fitting, crop scissor and rotated cover scale, against worked cases and, for the
// cover scale, against a direct test of whether the turned picture covers the output's corners.
#include "VxPositionerGeometry_p.h"

#include "CVxTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SVxRectF CentredRect(float width, float height, float centreX = 0, float centreY = 0)
{
    return { centreX - width / 2, centreY + height / 2, centreX + width / 2, centreY - height / 2 };
}

// Whether the point lies in the source turned by degrees and scaled by scale about the origin.
bool InsideTurnedSource(const SVxRectF& source, float degrees, float scale, float x, float y)
{
    CVxTransform back;
    back.rotate(-degrees);
    const CVxPointF p = back.map({ x / scale, y / scale });
    return p.x >= source.left && p.x <= source.right && p.y >= source.bottom && p.y <= source.top;
}

} // namespace

TEST(VxPositionerGeometryTest, TheFillScalesAndShiftsTheSourceIntoTheOutput)
{
    const SVxRectF output = CentredRect(1280, 720);
    const struct {
        SVxRectF source;
        bool quarterTurned;
        SVxPositionerFill fill;
        SVxPositionerImageScale expected;
    } cases[] = {
        { CentredRect(1920, 1080, 100, -50), false, { 1, 0, 0 }, { 2.0f / 3, 2.0f / 3, -100, 50 } },
        { CentredRect(1080, 1920), false, { 1, 0, 0 }, { 0.375f, 0.375f, 0, 0 } },
        { CentredRect(1080, 1920), false, { 2, 0, 0 }, { 1280.0f / 1080, 0.375f, 0, 0 } },
        // Amount 0 is the fit, amount 1 the cover; the pan shifts by half the overflow.
        { CentredRect(1080, 1920), false, { 0, 0.5f, 0 }, { 0.375f, 0.375f, 0, -0.0f } },
        { CentredRect(1080, 1920), false, { 0, 1, 1 },
            { 1280.0f / 1080, 1280.0f / 1080, 0, -(1280.0f / 1080 * 1920 - 720) * 0.5f } },
        { CentredRect(640, 720), false, { 0, -1, 1 }, { 2, 2, 0, (2 * 720 - 720) * 0.5f } },
        // A picture smaller than the output but narrower in aspect overhangs it vertically.
        { CentredRect(400, 600), false, { 0, 1, 1 }, { 3.2f, 3.2f, 0, -(3.2f * 600 - 720) * 0.5f } },
        { CentredRect(1920, 540), false, { 0, 1, 1 }, { 4.0f / 3, 4.0f / 3, -(4.0f / 3 * 1920 - 1280) * 0.5f, 0 } },
        // A quarter-turned portrait picture fits as a landscape one.
        { CentredRect(1080, 1920), true, { 1, 0, 0 }, { 2.0f / 3, 2.0f / 3, 0, 0 } },
    };
    for (const auto& c : cases) {
        const SVxPositionerImageScale scale = VxPositionerFillScale(c.source, c.quarterTurned, output, c.fill);
        SCOPED_TRACE(testing::Message() << "mode " << c.fill.mode << " source " << c.source.right - c.source.left);
        EXPECT_NEAR(scale.scaleX, c.expected.scaleX, 1e-4f);
        EXPECT_NEAR(scale.scaleY, c.expected.scaleY, 1e-4f);
        EXPECT_NEAR(scale.translateX, c.expected.translateX, 1e-2f);
        EXPECT_NEAR(scale.translateY, c.expected.translateY, 1e-2f);
    }
}

TEST(VxPositionerGeometryTest, ANearAspectFitBecomesACoverUnlessTheExactFitIsKept)
{
    const struct {
        SVxPositionerFill fill;
        bool nearAspect;
        bool keep;
        int mode;
        float amount;
    } cases[] = {
        { { 1, 0, 0 }, true, false, 0, 1 },
        { { 1, 0, 0 }, true, true, 1, 0 },
        { { 1, 0, 0 }, false, false, 1, 0 },
        { { 2, 0, 0 }, true, false, 2, 0 },
        { { 0, 0.5f, 0.25f }, true, false, 0, 0.25f },
    };
    for (const auto& c : cases) {
        const SVxPositionerFill fill = VxPositionerEffectiveFill(c.fill, c.nearAspect, c.keep);
        EXPECT_EQ(fill.mode, c.mode);
        EXPECT_EQ(fill.amount, c.amount);
        EXPECT_EQ(fill.pan, c.mode == 0 && c.fill.mode == 1 ? 0.0f : c.fill.pan);
    }
}

TEST(VxPositionerGeometryTest, TheCropScissorKeepsInsideTheOutput)
{
    const struct {
        SVxImagePosition destination;
        float left, top, right, bottom;
        std::array<int, 4> expected;
    } cases[] = {
        { { 1280, 720, 0, 0 }, -0.5f, 0.5f, 0.5f, -0.5f, { 320, 180, 640, 360 } },
        { { 1280, 720, 0, 0 }, -1, 1, 1, -1, { 0, 0, 1280, 720 } },
        { { 1280, 720, 0, 0 }, -1, 1, 0, 0, { 0, 360, 640, 360 } },
        // Edges the wrong way round span the whole output.
        { { 100, 80, 0, 0 }, 0.5f, -0.5f, -0.5f, 0.5f, { 75, 60, 100, 80 } },
        // An edge beyond the output moves the origin back to 0.
        { { 100, 80, 0, 0 }, -3, 1, 1, -1, { 0, 0, 100, 80 } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VxPositionerCropScissor(c.destination, c.left, c.top, c.right, c.bottom), c.expected)
            << c.left << " " << c.top << " " << c.right << " " << c.bottom;
    }
}

TEST(VxPositionerGeometryTest, TheRotatedCoverScaleIsTheLeastThatCoversTheOutput)
{
    const struct {
        SVxRectF source;
        SVxRectF destination;
        float degrees;
    } cases[] = {
        { CentredRect(2, 2), CentredRect(2, 2), 45 },
        { CentredRect(1920, 1080), CentredRect(1280, 720), 10 },
        { CentredRect(1920, 1080), CentredRect(1280, 720), -33.5f },
        { CentredRect(1080, 1920), CentredRect(1280, 720), 120 },
        { CentredRect(640, 480), CentredRect(1280, 720), 271.5f },
    };
    EXPECT_NEAR(VxRotatedCoverScale(CentredRect(2, 2), CentredRect(2, 2), 45), std::sqrt(2.0f), 1e-4f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const float scale = VxRotatedCoverScale(c.source, c.destination, c.degrees);
        const float corners[4][2]
            = { { c.destination.left, c.destination.top }, { c.destination.right, c.destination.top },
                  { c.destination.left, c.destination.bottom }, { c.destination.right, c.destination.bottom } };
        bool allInside = true;
        bool allInsideSmaller = true;
        for (const auto& corner : corners) {
            allInside = allInside && InsideTurnedSource(c.source, c.degrees, scale * 1.001f, corner[0], corner[1]);
            allInsideSmaller
                = allInsideSmaller && InsideTurnedSource(c.source, c.degrees, scale * 0.999f, corner[0], corner[1]);
        }
        EXPECT_TRUE(allInside);
        EXPECT_FALSE(allInsideSmaller);
    }
    // Whole quarter turns compare the sides directly, swapped for odd ones.
    EXPECT_FLOAT_EQ(VxRotatedCoverScale(CentredRect(1080, 1920), CentredRect(1280, 720), 180), 1280.0f / 1080);
    EXPECT_FLOAT_EQ(VxRotatedCoverScale(CentredRect(1080, 1920), CentredRect(1280, 720), -90), 720.0f / 1080);
}
