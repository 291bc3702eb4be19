// Line painting descriptions: the parser's pen and defaults, the path builder's vertices and
// indices, and the arcs, exactly.
#include "CVxLinePaintingGeometry_p.h"
#include "VxLinePaintingArc_p.h"
#include "VxParseLinePainting_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CVxRefPtr<CVxLinePaintingGeometry> Parse(const char* json)
{
    return ParseLinePaintingString(CVxByteArray(json));
}

} // namespace

TEST(VxLinePaintingTest, ThePenRunsOnAcrossLinesAndColoursReadAsHex)
{
    const auto geometry = Parse(R"({"lines": [
        {"color": "#FF000080", "thickness": 4, "points": [{"pos": [0, 0]}, {"pos": [10, 0]}]},
        {"points": [{"pos": [0, 5]}, {"pos": [10, 5], "color": "#00FF00"}]},
        {"color": 7, "points": [{"pos": [0, 9]}, {"pos": [3]}]}
    ]})");
    ASSERT_TRUE(geometry);
    const auto& v = geometry->GetVertices();
    ASSERT_EQ(v.size(), 12u);
    const std::array<float, 4> halfRed { 1, 0, 0, 128.0f / 255 };
    EXPECT_EQ(v[0].color, halfRed);
    EXPECT_EQ(v[0].lineParam, (std::array<float, 4> { 4, 1, 0, -1 }));
    // Not reset between lines; a point's colour holds from that point on.
    EXPECT_EQ(v[4].color, halfRed);
    EXPECT_EQ(v[6].color, (std::array<float, 4> { 0, 1, 0, 1 }));
    // A colour that is not text is opaque black; a missing "pos" element reads as 0.
    EXPECT_EQ(v[8].color, (std::array<float, 4> { 0, 0, 0, 1 }));
    EXPECT_EQ(v[10].pos, (std::array<float, 2> { 3, 0 }));
    EXPECT_EQ(geometry->GetIndices(),
        (std::vector<std::uint32_t> { 0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 8, 9, 10, 10, 9, 11 }));
}

TEST(VxLinePaintingTest, DescriptionsThatDrawNothingAreRefused)
{
    for (const char* json : { "", "not json", "[1, 2]", R"({"lines": 3})", R"({"lines": [{"points": [{"pos": [1, 1]}]}]})",
             R"({"lines": [{"points": [{"pos": [1, 1]}, {"pos": [1.5, 1]}]}]})",
             R"({"lines": [{"drawType": "arc", "points": [{"pos": [0, 0]}, {"pos": [5, 5]}]}]})" }) {
        EXPECT_FALSE(Parse(json)) << json;
    }
    EXPECT_FALSE(ParseLinePaintingFile(CVxString("/nonexistent/lines.json")));
}

TEST(VxLinePaintingTest, OpenPathsCarryLengthsNeighboursAndArrowHeads)
{
    CVxLinePaintingGeometry geometry;
    const SVxLinePen pen;
    geometry.MoveTo(0, 0, pen);
    geometry.LineTo(3, 4, pen);
    geometry.LineTo(3.5f, 4, pen);
    geometry.LineTo(3, 10, pen);
    geometry.EndPath(1, 0, false);
    // The point half a pixel on was dropped.
    const auto& v = geometry.GetVertices();
    ASSERT_EQ(v.size(), 6u + 8u);
    EXPECT_EQ(v[0].adjacent, (std::array<float, 4> { 0, 0, 3, 4 }));
    EXPECT_EQ(v[2].adjacent, (std::array<float, 4> { 0, 0, 3, 10 }));
    EXPECT_EQ(v[5].adjacent, (std::array<float, 4> { 3, 4, 3, 10 }));
    EXPECT_EQ(v[2].cumulativeLength, 5.0f);
    EXPECT_EQ(v[4].cumulativeLength, 11.0f);
    EXPECT_EQ(v[0].totalLength, 11.0f);
    EXPECT_EQ(v[0].yDir, -1.0f);
    EXPECT_EQ(v[1].yDir, 1.0f);
    // The heads are marked by kind, whatever the sign of the coordinates.
    EXPECT_EQ(v[6].arrow, float(VxLineArrowBaseVertex));
    EXPECT_EQ(v[8].arrow, float(VxLineArrowTipVertex));
    EXPECT_EQ(v[6].pos, (std::array<float, 2> { 0, 0 }));
    EXPECT_EQ(v[6].adjacent, (std::array<float, 4> { 0, 0, 3, 4 }));
    EXPECT_EQ(v[10].pos, (std::array<float, 2> { 3, 10 }));
    EXPECT_EQ(v[10].cumulativeLength, 11.0f);
    const std::vector<std::uint32_t> heads(geometry.GetIndices().end() - 12, geometry.GetIndices().end());
    EXPECT_EQ(heads, (std::vector<std::uint32_t> { 8, 9, 6, 6, 9, 7, 10, 11, 12, 12, 11, 13 }));

    // Closing needs three points: two are drawn open, with their arrows.
    CVxLinePaintingGeometry pair;
    pair.MoveTo(0, 0, pen);
    pair.LineTo(5, 0, pen);
    pair.EndPath(0, 0, true);
    EXPECT_EQ(pair.GetVertexCount(), 4u + 8u);
    // A path without an open start adds nothing.
    pair.LineTo(9, 9, pen);
    pair.EndPath(0, -1, false);
    EXPECT_EQ(pair.GetVertexCount(), 12u);
}

TEST(VxLinePaintingTest, ClosedPathsWrapAroundAndGetNoArrows)
{
    const struct {
        const char* json;
        std::size_t vertices;
    } cases[] = {
        // The last point differs from the first: the first is appended.
        { R"({"lines": [{"closed": true, "markerType": "arrow", "points": [{"pos": [0, 0]}, {"pos": [10, 0]}, {"pos": [0, 10]}]}]})", 8 },
        // Already back at the first point: nothing is appended.
        { R"({"lines": [{"closed": true, "points": [{"pos": [0, 0]}, {"pos": [10, 0]}, {"pos": [0, 10]}, {"pos": [0, 0]}]}]})", 8 },
    };
    for (const auto& c : cases) {
        const auto geometry = Parse(c.json);
        ASSERT_TRUE(geometry);
        const auto& v = geometry->GetVertices();
        ASSERT_EQ(v.size(), c.vertices) << c.json;
        // The first point's previous is the last real corner, the last point's next the second.
        EXPECT_EQ(v[0].adjacent, (std::array<float, 4> { 0, 10, 10, 0 }));
        EXPECT_EQ(v[6].adjacent, (std::array<float, 4> { 0, 10, 10, 0 }));
        EXPECT_EQ(geometry->GetIndexCount(), 18u);
    }
}

TEST(VxLinePaintingTest, ArcsFollowTheirCircleOrEllipse)
{
    // A quarter circle of radius 10 about the origin, increasing angle (clockwise on the picture).
    const auto quarter = VxLinePaintingArc({ 10, 0 }, { 0, 0 }, { 0, 10 }, true, false);
    ASSERT_GT(quarter.size(), 5u);
    for (const auto& p : quarter)
        EXPECT_NEAR(std::hypot(p[0], p[1]), 10.0f, 1e-4f);
    EXPECT_NEAR(quarter.back()[0], 0.0f, 1e-5f);
    EXPECT_EQ(quarter.back()[1], 10.0f);
    // The other way round takes the long way: three quarters.
    const auto around = VxLinePaintingArc({ 10, 0 }, { 0, 0 }, { 0, 10 }, false, false);
    EXPECT_GT(around.size(), quarter.size() * 2);
    for (const auto& p : around)
        EXPECT_NEAR(std::hypot(p[0], p[1]), 10.0f, 1e-4f);
    // An ellipse: the distances to the shape point differ along both axes.
    const auto ellipse = VxLinePaintingArc({ 20, 0 }, { 0, 0 }, { 0, 5 }, true, false);
    ASSERT_FALSE(ellipse.empty());
    // A forced circle through both ends, centred where the shape point meets their bisector.
    const auto forced = VxLinePaintingArc({ 0, 0 }, { 5, -5 }, { 10, 0 }, true, true);
    ASSERT_FALSE(forced.empty());
    for (const auto& p : forced)
        EXPECT_NEAR(std::hypot(p[0] - 5, p[1] + 5), std::sqrt(50.0f), 1e-3f);
    // Coincident points make no arc.
    EXPECT_TRUE(VxLinePaintingArc({ 1, 1 }, { 1, 1 }, { 1, 1 }, true, true).empty());
}

TEST(VxLinePaintingTest, HugeArcsEndWithBoundedPoints)
{
    for (const float radius : { 1e7f, 1e12f, 3e38f }) {
        const auto points = VxLinePaintingArc({ radius, 0 }, { 0, 0 }, { -radius, 1 }, true, false);
        EXPECT_LE(points.size(), kVxMaxArcPoints) << radius;
    }
    const auto geometry = Parse(R"({"lines": [{"drawType": "arc", "forceCircle": false, "points": [
        {"pos": [1e30, 0]}, {"pos": [0, 0]}, {"pos": [-1e30, 1]}]}]})");
    if (geometry) {
        for (const std::uint32_t index : geometry->GetIndices())
            ASSERT_LT(index, geometry->GetVertexCount());
    }
}
