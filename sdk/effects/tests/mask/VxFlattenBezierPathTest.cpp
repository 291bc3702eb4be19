// The flattening of Bezier mask paths: straight segments by their ends, curves by 80 points each,
// the polygon closed back to node 0, nodes with non-finite coordinates left out.
#include "VxFlattenBezierPath_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

SVxBezierPoint Corner(float x, float y)
{
    return { x, y, x, y, x, y };
}

} // namespace

TEST(VxFlattenBezierPathTest, StraightSegmentsGiveTheirCornersCurvesEightyPoints)
{
    EXPECT_FALSE(VxFlattenBezierPath({}));
    const CVxRefPtr<CVxGraphicsPath> square
        = VxFlattenBezierPath({ Corner(0, 0), Corner(10, 0), Corner(10, 10), Corner(0, 10) });
    ASSERT_TRUE(square);
    const std::vector<CVxPointF> expected { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } };
    ASSERT_EQ(square->points().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(square->points()[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(square->points()[i].y, expected[i].y);
    }
    // Handles on the segment's line, one pointing back: still straight.
    const CVxRefPtr<CVxGraphicsPath> line
        = VxFlattenBezierPath({ { 0, 0, 0, 0, 12, 0 }, { 10, 0, -2, 0, 10, 0 }, Corner(5, 8) });
    ASSERT_TRUE(line);
    EXPECT_EQ(line->points().size(), 4u);

    // A circle-like path: four curves of 80 points, the first at node 0.
    const float k = 5.5228f;
    const CVxRefPtr<CVxGraphicsPath> round = VxFlattenBezierPath({ { 10, 0, 10, -k, 10, k }, { 0, 10, k, 10, -k, 10 },
        { -10, 0, -10, k, -10, -k }, { 0, -10, -k, -10, k, -10 } });
    ASSERT_TRUE(round);
    ASSERT_EQ(round->points().size(), 320u);
    EXPECT_FLOAT_EQ(round->points()[0].x, 10);
    EXPECT_FLOAT_EQ(round->points()[80].x, 0);
    EXPECT_FLOAT_EQ(round->points()[80].y, 10);
    for (const CVxPointF& p : round->points())
        EXPECT_NEAR(std::hypot(p.x, p.y), 10.0f, 0.05f);
}

TEST(VxFlattenBezierPathTest, NodesWithNonFiniteValuesAreLeftOut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(VxFlattenBezierPath({ Corner(nan, 0), { 0, 0, inf, 0, 0, 0 } }));
    const CVxRefPtr<CVxGraphicsPath> path
        = VxFlattenBezierPath({ Corner(0, 0), Corner(nan, 1), Corner(10, 0), Corner(10, 10) });
    ASSERT_TRUE(path);
    EXPECT_EQ(path->points().size(), 4u);
    for (const CVxPointF& p : path->points())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
