#include "VxPolynomialRoots.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(VxSolveQuadratic, WritesRootsAscendingAndCountsADoubleRootOnce)
{
    struct Case {
        double a, b, c;
        int count;
        std::vector<double> written;
    };
    const Case cases[] = {
        { 1, -2, 1, 1, { 1, 1 } }, // (t - 1)^2: written twice, counted once
        { 1, -3, 2, 2, { 1, 2 } }, // (t - 1)(t - 2)
        { -1, 3, -2, 2, { 1, 2 } }, // a negative leading coefficient still gives ascending roots
        { 1, -10, -11, 2, { -1, 11 } }, // roots outside [0, 1] are kept
        { 1, 0, 4, 0, {} }, // no real roots
        { 0, 0, 5, 0, {} }, // constant
        { 1e-9, 2, -1, 1, { 0.5 } }, // nearly linear: 2t - 1
    };
    for (const Case& c : cases) {
        double roots[2] = { -99, -99 };
        ASSERT_EQ(VxSolveQuadratic(c.a, c.b, c.c, roots), c.count) << c.a << " " << c.b << " " << c.c;
        for (std::size_t i = 0; i < c.written.size(); ++i)
            EXPECT_DOUBLE_EQ(roots[i], c.written[i]) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(VxSolveCubic, ReportsOnlyDistinctRootsInTheUnitRangeInOrder)
{
    // (t - 0.25)(t - 0.5)(t - 2)
    double roots[3];
    ASSERT_EQ(VxSolveCubic(1, -2.75, 1.625, -0.25, roots), 2);
    EXPECT_NEAR(roots[0], 0.25, 1e-12);
    EXPECT_NEAR(roots[1], 0.5, 1e-12);

    // (t - 0.9)(t - 0.1)(t - 0.5), given with a negative leading coefficient.
    ASSERT_EQ(VxSolveCubic(-1, 1.5, -0.59, 0.045, roots), 3);
    EXPECT_NEAR(roots[0], 0.1, 1e-12);
    EXPECT_NEAR(roots[1], 0.5, 1e-12);
    EXPECT_NEAR(roots[2], 0.9, 1e-12);

    // One real root, t^3 + t - 0.5: about 0.4534.
    ASSERT_EQ(VxSolveCubic(1, 0, 1, -0.5, roots), 1);
    EXPECT_NEAR(roots[0] * roots[0] * roots[0] + roots[0], 0.5, 1e-12);
    EXPECT_EQ(VxSolveCubic(1, 0, 1, 5, roots), 0);

    // Zero discriminant: (t - 0.5)^3 has its triple root once.
    ASSERT_EQ(VxSolveCubic(1, -1.5, 0.75, -0.125, roots), 1);
    EXPECT_DOUBLE_EQ(roots[0], 0.5);
}

TEST(VxSolveCubic, ATinyLeadingCoefficientFallsBackToTheUnrestrictedQuadratic)
{
    double roots[3];
    ASSERT_EQ(VxSolveCubic(1e-9, 1, -1, -2, roots), 2); // (t + 1)(t - 2)
    EXPECT_DOUBLE_EQ(roots[0], -1);
    EXPECT_DOUBLE_EQ(roots[1], 2);
    ASSERT_EQ(VxSolveCubic(0, 0, 4, -8, roots), 1);
    EXPECT_DOUBLE_EQ(roots[0], 2);
    EXPECT_EQ(VxSolveCubic(0, 0, 0, 1, roots), 0);
}

} // namespace
