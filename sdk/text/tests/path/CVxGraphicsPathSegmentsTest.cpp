#include "PathTesting.h"

#include <algorithm>

namespace {

const std::vector<SVxPathSegment>& onlyChain(CVxGraphicsPath& path)
{
    path.updateSegments();
    static const std::vector<SVxPathSegment> none;
    EXPECT_EQ(path.segments().size(), 1u);
    return path.segments().empty() ? none : path.segments().front();
}

CVxPointF cubicAt(const CVxPointF p[4], float t)
{
    const float u = 1 - t;
    const float a = u * u * u;
    const float b = 3 * u * u * t;
    const float c = 3 * u * t * t;
    const float d = t * t * t;
    return { a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y };
}

TEST(CVxGraphicsPathSegmentsTest, CollinearCurvesBecomeLinesSplitWhereTheyTurnBack)
{
    CVxRefPtr<CVxGraphicsPath> quad = newPath();
    quad->moveTo({ 0, 0 });
    quad->quadTo({ 20, 0 }, { 10, 0 });
    const std::vector<SVxPathSegment>& q = onlyChain(*quad);
    ASSERT_EQ(q.size(), 3u);
    // The quadratic turns at t = 2/3, x = 40/3, and comes back to its end.
    for (const SVxPathSegment& s : q)
        EXPECT_EQ(s.kind, VxSegmentLine);
    EXPECT_TRUE(pointNear(q[0].p1, { 40.0f / 3, 0 }));
    EXPECT_TRUE(pointNear(q[1].p1, { 10, 0 }));
    EXPECT_TRUE(pointNear(q[2].p1, { 0, 0 }));

    CVxRefPtr<CVxGraphicsPath> straight = newPath();
    straight->moveTo({ 0, 0 });
    straight->cubicTo({ 3, 3 }, { 6, 6 }, { 9, 9 });
    const std::vector<SVxPathSegment>& s = onlyChain(*straight);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].kind, VxSegmentLine);
    EXPECT_TRUE(pointNear(s[0].p1, { 9, 9 }));

    // Out past both ends and back: the lines reach the curve's extremes.
    const CVxPointF back[4] = { { 0, 0 }, { 30, 0 }, { -20, 0 }, { 10, 0 } };
    CVxRefPtr<CVxGraphicsPath> turning = newPath();
    turning->moveTo(back[0]);
    turning->cubicTo(back[1], back[2], back[3]);
    const std::vector<SVxPathSegment>& t = onlyChain(*turning);
    float lowest = 0;
    float highest = 0;
    for (int i = 0; i <= 10000; ++i) {
        const float x = cubicAt(back, float(i) / 10000).x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    float lineLowest = 0;
    float lineHighest = 0;
    for (const SVxPathSegment& each : t) {
        EXPECT_EQ(each.kind, VxSegmentLine);
        EXPECT_FLOAT_EQ(each.p0.y, 0);
        lineLowest = std::min({ lineLowest, each.p0.x, each.p1.x });
        lineHighest = std::max({ lineHighest, each.p0.x, each.p1.x });
    }
    EXPECT_NEAR(lineLowest, lowest, 1e-3);
    EXPECT_NEAR(lineHighest, highest, 1e-3);
}

TEST(CVxGraphicsPathSegmentsTest, DegenerateCurvesAddNothingAndTheSubpathStillCloses)
{
    CVxRefPtr<CVxGraphicsPath> path = polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 } });
    path->cubicTo({ 10, 10.0000004f }, { 10.0000004f, 10.0000004f }, { 10.0000008f, 10 });
    path->quadTo({ 10.0000008f, 10 }, { 10.0000008f, 10 });
    const std::vector<SVxPathSegment>& chain = onlyChain(*path);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_TRUE(pointNear(chain[2].p0, { 10, 10 }));
    EXPECT_TRUE(pointNear(chain[2].p1, { 0, 0 }));

    // A quadratic with one coincident control point is a line.
    CVxRefPtr<CVxGraphicsPath> half = newPath();
    half->moveTo({ 0, 0 });
    half->quadTo({ 0, 0 }, { 5, 5 });
    EXPECT_EQ(onlyChain(*half)[0].kind, VxSegmentLine);
}

TEST(CVxGraphicsPathSegmentsTest, CornersOfACounterClockwiseSquareTurnAwayFromTheOutsideNormals)
{
    // Counter-clockwise with y up: the normals (t.y, -t.x) point out.
    CVxRefPtr<CVxGraphicsPath> square = polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    const std::vector<SVxPathSegment>& chain = onlyChain(*square);
    ASSERT_EQ(chain.size(), 4u);
    for (const SVxPathSegment& s : chain) {
        EXPECT_EQ(s.joinClass, VxJoinAwayFromForward);
        EXPECT_NEAR(s.bisector.x * s.bisector.x + s.bisector.y * s.bisector.y, 1, 1e-5);
        // The middle of a round join lies on the circle: (2 cos + 6 factor) / 8 = 1 at 90 degrees.
        EXPECT_NEAR(s.roundFactor, 1 + (1 - std::sqrt(0.5f)) / 3, 1e-5);
    }
    EXPECT_FLOAT_EQ(chain[0].normal.y, -1);
    EXPECT_FLOAT_EQ(chain[0].prevNormal.x, -1);

    // The table follows changes, and only then is rebuilt.
    EXPECT_FALSE(square->isChanged());
    square->lineTo({ 0, 20 });
    EXPECT_TRUE(square->isChanged());
    square->updateSegments();
    EXPECT_EQ(square->segments().front().size(), 5u);
}

} // namespace
