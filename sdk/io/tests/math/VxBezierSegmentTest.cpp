#include "VxBezierSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr SVxCubicCoords kStraight { 0, 1.0 / 3, 2.0 / 3, 1 };

TEST(VxSolveBezierForX, FindsTheParameterOfEachKindOfSegment)
{
    struct Case {
        SVxCubicCoords X;
        double x;
        int count;
        double firstRoot;
    };
    const Case cases[] = {
        { kStraight, 0.3, 1, 0.3 }, // linear power form
        { { 0, 0, 1, 1 }, 0.5, 1, 0.5 }, // cubic, symmetric ease
        { { 0, 0.5, 5.0 / 6, 1 }, 0.5, 1, 0.3819660112501051 }, // quadratic power form (A = 0)
        { kStraight, 1.5, 0, 0 }, // beyond the segment
        { { 0.5, 0.5, 0.5, 0.5 }, 0.5, -1, 0 }, // constant and equal: every t
        { { 0.5, 0.5, 0.5, 0.5 }, 0.4, 0, 0 },
        { { 0.5, 0.5, 0.5, 0.5 }, NAN, 0, 0 },
    };
    for (const Case& c : cases) {
        double roots[3] = { -1, -1, -1 };
        ASSERT_EQ(VxSolveBezierForX(c.X, c.x, roots), c.count) << c.X.p1 << " " << c.x;
        if (c.count > 0) {
            EXPECT_NEAR(roots[0], c.firstRoot, 1e-12);
        }
    }
}

TEST(VxSolveBezierForX, RootsMapBackToX)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> handle(0, 1);
    for (int i = 0; i < 1000; ++i) {
        // Monotonic x controls within the segment, as the keyframe curve keeps them.
        const SVxCubicCoords X { 0, handle(random), handle(random), 1 };
        const double x = handle(random);
        double roots[3];
        const int count = VxSolveBezierForX(X, x, roots);
        ASSERT_GE(count, 1) << X.p1 << " " << X.p2 << " " << x;
        for (int r = 0; r < count; ++r) {
            EXPECT_NEAR(VxBezierValue(X, roots[r]), x, 1e-9);
            if (r > 0) {
                EXPECT_LT(roots[r - 1], roots[r]);
            }
        }
    }
}

TEST(VxBezierExtent, CoversInteriorTurningPoints)
{
    struct Case {
        double p0, p1, p2, p3;
        double min, max;
    };
    const Case cases[] = {
        { 0, 1, 1, 0, 0, 0.75 }, // one turning point (e = 0)
        { 0, 2, -2, 0, -0.5773502691896257, 0.5773502691896257 }, // two turning points
        { 0, 1.0 / 3, 2.0 / 3, 1, 0, 1 }, // monotonic: the end points
        { 3, 3, 3, 3, 3, 3 },
        { 1, 0, 0, 1, 0.25, 1 },
    };
    for (const Case& c : cases) {
        double min = NAN;
        double max = NAN;
        VxBezierExtent(c.p0, c.p1, c.p2, c.p3, min, max);
        EXPECT_NEAR(min, c.min, 1e-12) << c.p1 << " " << c.p2;
        EXPECT_NEAR(max, c.max, 1e-12) << c.p1 << " " << c.p2;
    }
}

// The area by the midpoint rule, as an independent reference.
double numericArea(const SVxCubicCoords& X, const SVxCubicCoords& Y, double t)
{
    const int steps = 20000;
    const double h = t / steps;
    double sum = 0;
    for (int i = 0; i < steps; ++i) {
        const double s = (i + 0.5) * h;
        const double dx = (VxBezierValue(X, s + 1e-6) - VxBezierValue(X, s - 1e-6)) / 2e-6;
        sum += VxBezierValue(Y, s) * dx * h;
    }
    return sum;
}

TEST(VxBezierArea, IntegratesYOverXAndItsRateIsTheIntegrand)
{
    const SVxCubicCoords flat { 1, 1, 1, 1 };
    EXPECT_DOUBLE_EQ(VxBezierArea(kStraight, flat, 1), 1);
    EXPECT_DOUBLE_EQ(VxBezierArea(kStraight, kStraight, 1), 0.5);
    EXPECT_DOUBLE_EQ(VxBezierArea(kStraight, flat, 0), 0);

    const SVxCubicCoords X { 0, 0.7, 0.2, 2 };
    const SVxCubicCoords Y { 1, 3, -1, 2 };
    for (double t : { 0.25, 0.6, 1.0 }) {
        EXPECT_NEAR(VxBezierArea(X, Y, t), numericArea(X, Y, t), 1e-6) << t;
        const double slope = (VxBezierArea(X, Y, t + 1e-6) - VxBezierArea(X, Y, t - 1e-6)) / 2e-6;
        EXPECT_NEAR(VxBezierAreaRate(X, Y, t), slope, 1e-6) << t;
        EXPECT_DOUBLE_EQ(VxBezierAreaOffset(X, Y, 0.5, t), VxBezierArea(X, Y, t) - 0.5);
    }
}

} // namespace
