#include "CVxVector3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectVector(const CVxVector3D& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}

TEST(CVxVector3D, ProductsFollowTheRightHandRule)
{
    const CVxVector3D x { 1, 0, 0 };
    const CVxVector3D y { 0, 1, 0 };
    expectVector(CVxVector3D::crossProduct(x, y), 0, 0, 1);
    expectVector(CVxVector3D::crossProduct(y, x), 0, 0, -1);
    expectVector(CVxVector3D::crossProduct({ 1, 2, 3 }, { 4, 5, 6 }), -3, 6, -3);
    EXPECT_FLOAT_EQ(CVxVector3D::dotProduct({ 1, 2, 3 }, { 4, -5, 6 }), 12);
    expectVector(CVxVector3D::normal({ 2, 0, 0 }, { 0, 3, 0 }), 0, 0, 1);
}

TEST(CVxVector3D, LengthSumsInDoubleSoLargeComponentsDoNotOverflow)
{
    EXPECT_FLOAT_EQ((CVxVector3D { 3, 4, 12 }).length(), 13);
    EXPECT_FLOAT_EQ((CVxVector3D { 3, 4, 12 }).lengthSquared(), 169);
    // 3e20 squared is beyond float but not beyond double.
    EXPECT_FLOAT_EQ((CVxVector3D { 3e20f, 4e20f, 0 }).length(), 5e20f);
    EXPECT_TRUE(std::isinf((CVxVector3D { 3e20f, 4e20f, 0 }).lengthSquared()));
}

TEST(CVxVector3D, NormalisingLeavesUnitAndZeroVectorsAlone)
{
    expectVector(CVxVector3D {}.normalized(), 0, 0, 0);
    CVxVector3D zero;
    zero.normalize();
    expectVector(zero, 0, 0, 0);

    // Squared length 1 + 1e-13 counts as unit length: no division, bit-identical.
    const float nearUnit = float(std::sqrt(1.0 + 1e-13));
    CVxVector3D almost { nearUnit, 0, 0 };
    almost.normalize();
    EXPECT_EQ(almost.x, nearUnit);
    EXPECT_EQ((CVxVector3D { 0, 0, 1 }).normalized().z, 1.0f);

    CVxVector3D v { 0, 3, 4 };
    v.normalize();
    expectVector(v, 0, 0.6f, 0.8f);
    expectVector((CVxVector3D { 0, 3, 4 }).normalized(), 0, 0.6f, 0.8f);
}

} // namespace
