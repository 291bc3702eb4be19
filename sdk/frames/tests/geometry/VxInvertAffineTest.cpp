/*
 * Checks that an inverse undoes a mixed move, turn and scale to within float error, and that a
 * transform without an inverse is reported and answered with the identity.
 */
#include "VxInvertAffine.h"

#include <gtest/gtest.h>

namespace {

TEST(VxInvertAffineTest, InvertsTheAffinePart)
{
    CVxTransform t;
    t.translate(3, -2).rotate(30).scale(2, 0.5f);
    bool invertible = false;
    const CVxTransform inverse = VxInvertAffine(t, &invertible);
    ASSERT_TRUE(invertible);
    const CVxPointF point { 1.5f, -4 };
    const CVxPointF back = inverse.map(t.map(point));
    EXPECT_NEAR(back.x, point.x, 1e-5);
    EXPECT_NEAR(back.y, point.y, 1e-5);
}

TEST(VxInvertAffineTest, ASingularTransformGivesTheIdentity)
{
    const CVxTransform flat(1, 2, 0, 2, 4, 0, 5, 6, 1);
    bool invertible = true;
    // The determinant is 1 x 4 - 2 x 2 = 0. The flag starts true, so the call itself must clear
    // it.
    const CVxTransform inverse = VxInvertAffine(flat, &invertible);
    EXPECT_FALSE(invertible);
    EXPECT_EQ(inverse.type(), CVxTransform::None);
    VxInvertAffine(flat, nullptr);
}

} // namespace
