// The region of a panorama a virtual camera sees, checked against directions cast through the
// view's edges by hand.
#include "SVxPanoramaView.h"

#include "TestPi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SVxPanoramaView viewAt(float pitch, float yaw, float fieldOfView = 1, float aspect = 1.5f)
{
    const float direction[2] = { pitch, yaw };
    SVxPanoramaView view;
    VxSetupPanoramaView(direction, fieldOfView, aspect, view);
    return view;
}

void expectWhole(const SVxRectF& region)
{
    EXPECT_EQ(region.left, 0);
    EXPECT_EQ(region.top, 1);
    EXPECT_EQ(region.right, 1);
    EXPECT_EQ(region.bottom, 0);
}

} // namespace

TEST(SVxPanoramaViewTest, TheViewIsSetUpWithinItsLargestFieldAndGivesItsPixelSize)
{
    const SVxPanoramaView wide = viewAt(1, 2, 150 * kPi / 180, 2);
    EXPECT_NEAR(wide.verticalAngle, 2.0943952f, 1e-6);
    EXPECT_EQ(wide.verticalAngleCopy, wide.verticalAngle);
    EXPECT_EQ(wide.flatVerticalAngle, wide.verticalAngle);
    EXPECT_NEAR(wide.flatHorizontalAngle, 2.0943952f * 2, 1e-5);
    EXPECT_NEAR(wide.horizontalAngle, 2.0943952f * 2 / std::cos(2.0943952f / 2), 1e-4);
    EXPECT_EQ(wide.horizontalAngleCopy, wide.horizontalAngle);
    EXPECT_EQ(wide.pitch, 1);
    EXPECT_EQ(wide.yaw, 2);

    SVxPanoramaView view;
    view.verticalAngle = kPi / 2;
    view.horizontalAngle = kPi;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    view.regionPixelSize(4096, 2048, width, height);
    EXPECT_EQ(width, 2048u);
    EXPECT_EQ(height, 1024u);
    // Far beyond any panorama: the largest size, never a wrapped one.
    view.horizontalAngle = 1e30f;
    view.regionPixelSize(4096, 2048, width, height);
    EXPECT_EQ(width, 0xffffffffu);
}

TEST(SVxPanoramaViewTest, AViewAtTheHorizonSeesAWindowAroundItsDirection)
{
    const SVxPanoramaView view = viewAt(kPi / 2, kPi);
    const SVxRectF region = VxPanoramaRegionForAngles(view, 1, 1.5f);
    EXPECT_NEAR((region.left + region.right) / 2, 0.5f, 1e-4);
    EXPECT_NEAR(region.right - region.left, 1.5f / (2 * kPi), 0.01);
    EXPECT_NEAR((region.top + region.bottom) / 2, 0.5f, 1e-4);
    // The corners reach highest: half the vertical angle at the edge's middle, as far at the corners.
    EXPECT_NEAR(region.top, 0.5f + 0.5f / kPi, 1e-4);

    // Turned a quarter: the window moves by a quarter of the horizon.
    const SVxRectF turned = VxPanoramaRegionForAngles(viewAt(kPi / 2, kPi / 2), 1, 1.5f);
    EXPECT_NEAR((turned.left + turned.right) / 2 - (region.left + region.right) / 2, 0.25f, 1e-4);
    // The visible region scales the view's own angles.
    const SVxRectF scaled = VxPanoramaVisibleRegion(view, -0.5f, 2, 0);
    const SVxRectF direct = VxPanoramaRegionForAngles(view, 2 * view.verticalAngle, 0.5f * view.horizontalAngle);
    EXPECT_EQ(scaled.left, direct.left);
    EXPECT_EQ(scaled.top, direct.top);
}

TEST(SVxPanoramaViewTest, PolesSeamsAndWideAnglesTakeTheFullWidth)
{
    // The top pole in view: full width up to v = 1.
    const SVxRectF top = VxPanoramaRegionForAngles(viewAt(0.3f, 1), 0.8f, 1);
    EXPECT_EQ(top.left, 0);
    EXPECT_EQ(top.right, 1);
    EXPECT_EQ(top.top, 1);
    EXPECT_LT(top.bottom, 1);
    const SVxRectF bottom = VxPanoramaRegionForAngles(viewAt(kPi - 0.3f, 1), 0.8f, 1);
    EXPECT_EQ(bottom.left, 0);
    EXPECT_EQ(bottom.bottom, 0);
    EXPECT_GT(bottom.top, 0);
    // Looking at u = 0, the corners fall on both sides of the seam.
    const SVxRectF seam = VxPanoramaRegionForAngles(viewAt(kPi / 2, 0), 1, 1);
    EXPECT_EQ(seam.left, 0);
    EXPECT_EQ(seam.right, 1);
    EXPECT_LT(seam.top, 1);
    EXPECT_GT(seam.bottom, 0);

    const SVxPanoramaView view = viewAt(kPi / 2, kPi);
    expectWhole(VxPanoramaRegionForAngles(view, 1, 6));
    expectWhole(VxPanoramaRegionForAngles(view, 3, 1));
    expectWhole(VxPanoramaVisibleRegion(view, 1, 1, 1));
    expectWhole(VxPanoramaVisibleRegion(view, 1, 1, std::nanf("")));
}

TEST(SVxPanoramaViewTest, TheViewMatrixTurnsTheCameraTowardsItsDirection)
{
    // At the horizon looking at yaw π the camera keeps looking along -z.
    const float ahead[2] = { kPi / 2, kPi };
    const CVxVector3D forward = VxPanoramaViewMatrix(ahead).map(CVxVector3D { 0, 0, -1 });
    EXPECT_NEAR(forward.x, 0, 1e-5);
    EXPECT_NEAR(forward.y, 0, 1e-5);
    EXPECT_NEAR(forward.z, -1, 1e-5);
    // Looking straight up (pitch 0) tilts the view by a quarter turn about x.
    const float up[2] = { 0, kPi };
    const CVxVector3D tilted = VxPanoramaViewMatrix(up).map(CVxVector3D { 0, 0, -1 });
    EXPECT_NEAR(std::fabs(tilted.y), 1, 1e-5);
    EXPECT_NEAR(tilted.z, 0, 1e-5);
}
