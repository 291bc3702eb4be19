#include "VxPathFlattening.h"
#include "PathTesting.h"

#include <limits>

namespace {

TEST(VxPathFlatteningTest, DistanceToASegmentMeasuresFromTheNearerEndBeyondIt)
{
    const struct Case {
        CVxPointF p;
        float squared;
    } cases[] = {
        { { 5, 3 }, 9 },
        { { -3, 4 }, 25 },
        { { 13, -4 }, 25 },
        { { 7, 0 }, 0 },
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VxDistanceToSegmentSquared(c.p, { 0, 0 }, { 10, 0 }), c.squared) << c.p;
    // A degenerate segment measures from its point.
    EXPECT_FLOAT_EQ(VxDistanceToSegmentSquared({ 3, 4 }, { 0, 0 }, { 0, 0 }), 25);
}

TEST(VxPathFlatteningTest, ThePointBudgetIsThePowerOfTwoAboveTheSplitCount)
{
    const struct Case {
        float d;
        std::int32_t budget;
    } cases[] = {
        { 0.25f, 1 },
        { 0.2f, 1 },
        { 0.25f * 9, 4 },
        { 0.25f * 16, 8 },
        { 0.25f * 600 * 600, 1024 },
        { 1e30f, 1024 },
        { std::numeric_limits<float>::infinity(), 1024 },
        { std::numeric_limits<float>::quiet_NaN(), 1024 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxCurvePointBudget(c.d, 0.25f), c.budget) << c.d;
}

TEST(VxPathFlatteningTest, CurvesSplitUntilTheirControlPointsLieWithinTheTolerance)
{
    std::vector<CVxPointF> out(1024);
    CVxPointF* cursor = out.data();
    // 0.2 pixel off the chord at a quarter-pixel tolerance: the end point alone.
    EXPECT_EQ(VxGenerateQuadPoints({ 0, 0 }, { 5, 0.2f }, { 10, 0 }, 0.0625f, &cursor, 1), 1);
    EXPECT_EQ(cursor, out.data() + 1);
    EXPECT_TRUE(pointNear(out[0], { 10, 0 }, 0));

    // A wide arc: the polyline ends at the curve's end and stays within the tolerance of it.
    const CVxPointF p[4] = { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } };
    const float tolerance = 0.25f;
    const float d = std::sqrt(
        std::max(VxDistanceToSegmentSquared(p[1], p[0], p[3]), VxDistanceToSegmentSquared(p[2], p[0], p[3])));
    const std::int32_t budget = VxCurvePointBudget(d, tolerance);
    cursor = out.data();
    const std::int32_t count = VxGenerateCubicPoints(p[0], p[1], p[2], p[3], tolerance * tolerance, &cursor, budget);
    ASSERT_GT(count, 8);
    ASSERT_LE(count, budget);
    EXPECT_TRUE(pointNear(out[std::size_t(count - 1)], p[3], 0));
    std::vector<CVxPointF> polyline { p[0] };
    polyline.insert(polyline.end(), out.begin(), out.begin() + count);
    float worst = 0;
    for (int i = 0; i <= 2000; ++i) {
        const float t = float(i) / 2000;
        const float u = 1 - t;
        const CVxPointF c { 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
            3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y };
        float nearest = 1e9f;
        for (std::size_t j = 0; j + 1 < polyline.size(); ++j)
            nearest = std::min(nearest, std::sqrt(VxDistanceToSegmentSquared(c, polyline[j], polyline[j + 1])));
        worst = std::max(worst, nearest);
    }
    EXPECT_LE(worst, tolerance);
}

} // namespace
