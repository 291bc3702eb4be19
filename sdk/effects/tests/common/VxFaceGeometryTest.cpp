// The face-geometry helpers on exact cases: an ellipse sampled from a known one fits back to it,
// a projection that defeats the fit still measures from the projected centre, triangles align by a
// similarity (degenerate ones by the identity), Euler angles decompose Rz Ry Rx, and the switch
// holds its state between its thresholds.
#include "VxFaceGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kTestPi = 3.14159265f;

std::vector<CVxPointF> ellipseRim(float a, float b, float angle, float cx, float cy)
{
    std::vector<CVxPointF> points;
    for (int k = 0; k < 6; ++k) {
        const float t = float(k) * kTestPi / 3;
        const float x = a * std::cos(t);
        const float y = b * std::sin(t);
        points.push_back({ cx + x * std::cos(angle) - y * std::sin(angle), cy + x * std::sin(angle) + y * std::cos(angle) });
    }
    return points;
}

void expectMatrixNear(const CVxMatrix4x4& actual, const CVxMatrix4x4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.constData()[i], expected.constData()[i], 1e-4f) << i;
}

} // namespace

TEST(VxFaceGeometryTest, FitReturnsTheEllipseItsPointsCameFrom)
{
    SVxEllipse2D fitted;
    ASSERT_TRUE(VxFitEllipse(&fitted, ellipseRim(0.2f, 0.1f, 20 * kTestPi / 180, 0.3f, 0.2f)));
    EXPECT_NEAR(fitted.a, 0.2f, 1e-3f);
    EXPECT_NEAR(fitted.b, 0.1f, 1e-3f);
    EXPECT_NEAR(fitted.angle, 20 * kTestPi / 180, 1e-3f);
    EXPECT_NEAR(fitted.centreX, 0.3f, 1e-4f);
    EXPECT_NEAR(fitted.centreY, 0.2f, 1e-4f);
}

TEST(VxFaceGeometryTest, FitFailsOnTooFewDistinctPoints)
{
    SVxEllipse2D fitted;
    EXPECT_FALSE(VxFitEllipse(&fitted, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 0 }, { 0, 0 }, { 0, 1 } }));
    EXPECT_FALSE(VxFitEllipse(&fitted, {}));
}

TEST(VxFaceGeometryTest, ProjectionOfAnEllipseFollowsTheMatrix)
{
    SVxEllipse3D ellipse;
    ellipse.radiusX = 2;
    ellipse.radiusY = 1;
    ellipse.rotation[2] = kTestPi / 6;
    ellipse.centre[0] = 3;
    ellipse.centre[1] = -1;
    CVxMatrix4x4 scale;
    scale.scale(0.5f);
    SVxEllipse2D projected;
    VxProjectEllipse(&projected, ellipse, scale);
    EXPECT_NEAR(projected.a, 1.0f, 1e-3f);
    EXPECT_NEAR(projected.b, 0.5f, 1e-3f);
    EXPECT_NEAR(projected.angle, kTestPi / 6, 1e-3f);
    EXPECT_NEAR(projected.centreX, 1.5f, 1e-4f);
    EXPECT_NEAR(projected.centreY, -0.5f, 1e-4f);
}

TEST(VxFaceGeometryTest, AnEllipseSeenEdgeOnIsMeasuredFromItsProjectedCentre)
{
    // Turned 90 degrees about y, the rim collapses to a line, which fits no ellipse.
    SVxEllipse3D ellipse;
    ellipse.radiusX = 2;
    ellipse.radiusY = 1;
    ellipse.rotation[1] = kTestPi / 2;
    ellipse.centre[0] = 1;
    ellipse.centre[1] = 2;
    SVxEllipse2D projected;
    VxProjectEllipse(&projected, ellipse, CVxMatrix4x4());
    EXPECT_NEAR(projected.centreX, 1.0f, 1e-5f);
    EXPECT_NEAR(projected.centreY, 2.0f, 1e-5f);
    EXPECT_NEAR(projected.a, 0.0f, 1e-4f);
    EXPECT_NEAR(projected.b, 1.0f, 1e-5f);
}

TEST(VxFaceGeometryTest, TrianglesAlignBySimilarityAndDegenerateOnesByTheIdentity)
{
    const SVxTriangle3D triangle { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } };
    CVxMatrix4x4 aligned;
    VxAlignTriangleTransform(triangle, triangle, &aligned);
    expectMatrixNear(aligned, CVxMatrix4x4());

    // Scaled by 2 about its centroid (1/3, 1/3, 0).
    const float c = 1.0f / 3;
    const SVxTriangle3D doubled { { -c, -c, 0 }, { 2 - c, -c, 0 }, { -c, 2 - c, 0 } };
    VxAlignTriangleTransform(triangle, doubled, &aligned);
    const CVxVector3D corner = aligned.map(CVxVector3D { 1, 0, 0 });
    EXPECT_NEAR(corner.x, 2 - c, 1e-5f);
    EXPECT_NEAR(corner.y, -c, 1e-5f);

    // Turned to face the other way: the normals are opposite, so no axis, and no NaN.
    const SVxTriangle3D flipped { { 0, 0, 0 }, { 0, 1, 0 }, { 1, 0, 0 } };
    VxAlignTriangleTransform(triangle, flipped, &aligned);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(aligned.constData()[i])) << i;

    const SVxTriangle3D line { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 } };
    VxAlignTriangleTransform(line, doubled, &aligned);
    expectMatrixNear(aligned, CVxMatrix4x4());
}

TEST(VxFaceGeometryTest, EulerAnglesDecomposeTheRotation)
{
    float angles[3];
    VxRotationMatrixToEulerDegrees(angles, CVxMatrix4x4());
    EXPECT_FLOAT_EQ(angles[0], 0);
    EXPECT_FLOAT_EQ(angles[1], 0);
    EXPECT_FLOAT_EQ(angles[2], 0);

    CVxMatrix4x4 rotation;
    rotation.rotate(30, 0, 0, 1);
    rotation.rotate(-20, 0, 1, 0);
    rotation.rotate(10, 1, 0, 0);
    VxRotationMatrixToEulerDegrees(angles, rotation);
    EXPECT_NEAR(angles[0], 10, 1e-3f);
    EXPECT_NEAR(angles[1], -20, 1e-3f);
    EXPECT_NEAR(angles[2], 30, 1e-3f);

    // About y by 90 degrees: sy vanishes and z is taken as 0.
    CVxMatrix4x4 aboutY;
    aboutY.rotate(90, 0, 1, 0);
    VxRotationMatrixToEulerDegrees(angles, aboutY);
    EXPECT_NEAR(angles[1], 90, 1e-2f);
    EXPECT_FLOAT_EQ(angles[2], 0);
}

TEST(VxFaceGeometryTest, SwitchKeepsItsStateBetweenTheThresholds)
{
    SVxHysteresisSwitch lips(0.55f, 0.65f, 0);
    const float values[] = { 0.6f, 0.7f, 0.6f, 0.5f, 0.6f };
    const bool expected[] = { false, true, true, false, false };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lips.update(values[i]), expected[i]) << i;
    SVxHysteresisSwitch inverted(0.55f, 0.65f, 1);
    EXPECT_TRUE(inverted.update(0.6f));
    EXPECT_FALSE(inverted.update(0.7f));
}
