#include "PathTesting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

// The elements as text, coordinates to two decimals: "M x,y L x,y C x,y x,y x,y ...".
std::string describe(const CVxGraphicsPath& path)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    const char* letters = "MLQC";
    for (const SPathElement& e : elementsOf(path)) {
        text << letters[e.kind];
        for (const CVxPointF& p : e.points)
            text << " " << (p.x == 0 ? 0.0f : p.x) << "," << (p.y == 0 ? 0.0f : p.y);
        text << " ";
    }
    return text.str();
}

TEST(CVxGraphicsPathStrokeTest, NothingToStrokeGivesAnEmptyOutline)
{
    const CVxRefPtr<CVxGraphicsPath> line = polygon({ { 0, 0 }, { 10, 0 } });
    for (const float width : { 0.01f, 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN() })
        EXPECT_TRUE(line->stroke(width, VxStrokeRoundJoin)->isEmpty()) << width;
    EXPECT_FALSE(line->stroke(0.02f, VxStrokeRoundJoin)->isEmpty());
    EXPECT_TRUE(newPath()->stroke(4, VxStrokeRoundJoin)->isEmpty());
}

TEST(CVxGraphicsPathStrokeTest, AnOpenLineWithRoundJoinsBecomesAStadium)
{
    const CVxRefPtr<CVxGraphicsPath> line = polygon({ { 0, 0 }, { 10, 0 } });
    const CVxRefPtr<CVxGraphicsPath> outline = line->stroke(4, VxStrokeRoundJoin);
    // The forward side: a half circle as one cubic with control points 4h/3 out at each end. The
    // backward side runs through the end points.
    EXPECT_EQ(describe(*outline),
        "M 0.00,2.00 C -2.67,2.00 -2.67,-2.00 0.00,-2.00 L 10.00,-2.00 C 12.67,-2.00 12.67,2.00 10.00,2.00 "
        "L 0.00,2.00 "
        "M 0.00,2.00 L 0.00,0.00 L 0.00,-2.00 L 10.00,-2.00 L 10.00,0.00 L 10.00,2.00 L 0.00,2.00 ");
}

TEST(CVxGraphicsPathStrokeTest, SquareCornersFollowTheJoinStyle)
{
    // Counter-clockwise with y up: the forward contour is the outer one, and the inner one runs
    // the other way round, through every corner.
    const CVxRefPtr<CVxGraphicsPath> square = polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    const std::string inner = "M 0.00,1.00 L 0.00,0.00 L 1.00,0.00 L 1.00,10.00 L 0.00,10.00 L 0.00,9.00 "
                              "L 10.00,9.00 L 10.00,10.00 L 9.00,10.00 L 9.00,0.00 L 10.00,0.00 L 10.00,1.00 "
                              "L 0.00,1.00 ";
    EXPECT_EQ(describe(*square->stroke(2, VxStrokeMiterJoin)),
        "M -1.00,0.00 L -1.00,-1.00 L 0.00,-1.00 L 10.00,-1.00 L 11.00,-1.00 L 11.00,0.00 L 11.00,10.00 "
        "L 11.00,11.00 L 10.00,11.00 L 0.00,11.00 L -1.00,11.00 L -1.00,10.00 L -1.00,0.00 "
            + inner);
    EXPECT_EQ(describe(*square->stroke(2, VxStrokeBevelJoin)),
        "M -1.00,0.00 L 0.00,-1.00 L 10.00,-1.00 L 11.00,0.00 L 11.00,10.00 L 10.00,11.00 L 0.00,11.00 "
        "L -1.00,10.00 L -1.00,0.00 "
            + inner);

    // Round: a quarter circle about each corner, its middle on the circle.
    const CVxRefPtr<CVxGraphicsPath> round = square->stroke(2, VxStrokeRoundJoin);
    const CVxPointF corners[4] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    int arcs = 0;
    CVxPointF from;
    for (const SPathElement& e : elementsOf(*round)) {
        if (e.kind == VxPathCubicTo) {
            const CVxPointF& a = from;
            const CVxPointF& d = e.points[2];
            const CVxPointF middle { (a.x + 3 * e.points[0].x + 3 * e.points[1].x + d.x) / 8,
                (a.y + 3 * e.points[0].y + 3 * e.points[1].y + d.y) / 8 };
            float nearest = 1e9f;
            for (const CVxPointF& c : corners)
                nearest = std::min(nearest, distance(middle, c));
            EXPECT_NEAR(nearest, 1, 1e-5);
            EXPECT_NEAR(distance(middle, corners[arcs]), 1, 1e-5);
            ++arcs;
        }
        from = e.points.back();
    }
    EXPECT_EQ(arcs, 4);
}

TEST(CVxGraphicsPathStrokeTest, AMiterTooLongForTheLimitIsBevelled)
{
    // Counter-clockwise, so every corner is outer on the forward side; the tip at (100, 5) is so
    // sharp that its miter would reach 20 half widths out.
    const CVxRefPtr<CVxGraphicsPath> spike = polygon({ { 0, 0 }, { 100, 5 }, { 0, 10 } });
    const CVxRefPtr<CVxGraphicsPath> outline = spike->stroke(2, VxStrokeMiterJoin);
    float right = -1e9f;
    float bottom = 1e9f;
    float top = -1e9f;
    for (const CVxPointF& p : outline->points()) {
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    EXPECT_LE(right, 101.0f + 1e-4f);
    // The two blunt corners keep their miters, which reach past a half width from the source.
    EXPECT_LT(bottom, -1.04f);
    EXPECT_GT(top, 11.04f);
}

TEST(CVxGraphicsPathStrokeTest, ACurveWhoseOffsetIsStraightGivesLines)
{
    CVxRefPtr<CVxGraphicsPath> flat = newPath();
    flat->moveTo({ 0, 0 });
    flat->quadTo({ 50, 1.5f }, { 100, 0 });
    flat->updateSegments();
    ASSERT_EQ(flat->segments().front().front().kind, VxSegmentQuadratic);
    const std::string outline = describe(*flat->stroke(2, VxStrokeBevelJoin));
    EXPECT_EQ(outline.find('Q'), std::string::npos) << outline;
    EXPECT_EQ(outline.find('C'), std::string::npos) << outline;
}

// A segment of the source as a fine polyline, to measure distances to it.
struct SFlatSegment {
    std::vector<CVxPointF> points;
    CVxPointF low;
    CVxPointF high;
};

CVxPointF segmentAt(const SVxPathSegment& s, float t)
{
    const float u = 1 - t;
    if (s.kind == VxSegmentLine)
        return { u * s.p0.x + t * s.p1.x, u * s.p0.y + t * s.p1.y };
    if (s.kind == VxSegmentQuadratic)
        return { u * u * s.p0.x + 2 * u * t * s.p1.x + t * t * s.p2.x,
            u * u * s.p0.y + 2 * u * t * s.p1.y + t * t * s.p2.y };
    const float a = u * u * u;
    const float b = 3 * u * u * t;
    const float c = 3 * u * t * t;
    const float d = t * t * t;
    return { a * s.p0.x + b * s.p1.x + c * s.p2.x + d * s.p3.x, a * s.p0.y + b * s.p1.y + c * s.p2.y + d * s.p3.y };
}

std::vector<SFlatSegment> flatten(const CVxGraphicsPath& path)
{
    std::vector<SFlatSegment> out;
    for (const std::vector<SVxPathSegment>& chain : path.segments()) {
        for (const SVxPathSegment& s : chain) {
            SFlatSegment flat;
            // Chords of a few tenths of a unit part from the curve by hundredths.
            const int steps = s.kind == VxSegmentLine ? 1 : 128;
            for (int i = 0; i <= steps; ++i)
                flat.points.push_back(segmentAt(s, float(i) / float(steps)));
            flat.low = flat.high = flat.points.front();
            for (const CVxPointF& p : flat.points) {
                flat.low = { std::min(flat.low.x, p.x), std::min(flat.low.y, p.y) };
                flat.high = { std::max(flat.high.x, p.x), std::max(flat.high.y, p.y) };
            }
            out.push_back(std::move(flat));
        }
    }
    return out;
}

float distanceToPolyline(const CVxPointF& p, const std::vector<CVxPointF>& line)
{
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const CVxPointF& a = line[i];
        const CVxPointF& b = line[i + 1];
        const float ux = b.x - a.x;
        const float uy = b.y - a.y;
        const float length = ux * ux + uy * uy;
        const float t = length > 0 ? std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / length, 0.0f, 1.0f) : 0;
        const float dx = p.x - (a.x + t * ux);
        const float dy = p.y - (a.y + t * uy);
        best = std::min(best, dx * dx + dy * dy);
    }
    return std::sqrt(best);
}

// Points along the outline: the end of every piece, and points inside every curved piece.
std::vector<CVxPointF> outlineSamples(const CVxGraphicsPath& outline)
{
    std::vector<CVxPointF> samples;
    CVxPointF from;
    for (const SPathElement& e : elementsOf(outline)) {
        const std::vector<CVxPointF>& p = e.points;
        for (const float t : { 0.25f, 0.5f, 0.75f }) {
            const float u = 1 - t;
            if (e.kind == VxPathQuadTo) {
                samples.push_back({ u * u * from.x + 2 * u * t * p[0].x + t * t * p[1].x,
                    u * u * from.y + 2 * u * t * p[0].y + t * t * p[1].y });
            } else if (e.kind == VxPathCubicTo) {
                SVxPathSegment cubic;
                cubic.kind = VxSegmentCubic;
                cubic.p0 = from;
                cubic.p1 = p[0];
                cubic.p2 = p[1];
                cubic.p3 = p[2];
                samples.push_back(segmentAt(cubic, t));
            }
        }
        samples.push_back(p.back());
        from = p.back();
    }
    return samples;
}

bool isVertex(const CVxGraphicsPath& path, const CVxPointF& p)
{
    for (const std::vector<SVxPathSegment>& chain : path.segments()) {
        for (const SVxPathSegment& s : chain) {
            if (std::fabs(p.x - s.p0.x) <= 1e-4f && std::fabs(p.y - s.p0.y) <= 1e-4f)
                return true;
        }
    }
    return false;
}

TEST(CVxGraphicsPathStrokeTest, RoundJoinOutlinesOfGlyphsLieHalfTheWidthFromTheSource)
{
    // Glyphs at the size captions are laid out at: bowls, tight inner curves, sharp corners.
    const CVxRefPtr<CVxGraphicsPath> source = glyphOutlines("Qg&@8S", 256, 0, 256);
    // Where the pieces of an offset are accepted: within half a unit of the true offset.
    constexpr float kTolerance = 0.5f;
    for (const float width : { 3.0f, 12.0f, 40.0f }) {
        const CVxRefPtr<CVxGraphicsPath> outline = source->stroke(width, VxStrokeRoundJoin);
        const std::vector<SFlatSegment> segments = flatten(*source);
        const float h = width / 2;
        std::size_t checked = 0;
        for (const CVxPointF& p : outlineSamples(*outline)) {
            // Every point lies h from some segment of the source, and none farther than h from the
            // whole source; only the inner joins pass through the vertex itself.
            if (isVertex(*source, p))
                continue;
            float nearest = std::numeric_limits<float>::infinity();
            float bestMatch = std::numeric_limits<float>::infinity();
            for (const SFlatSegment& s : segments) {
                if (p.x < s.low.x - h - 1 || p.x > s.high.x + h + 1 || p.y < s.low.y - h - 1 || p.y > s.high.y + h + 1)
                    continue;
                const float d = distanceToPolyline(p, s.points);
                nearest = std::min(nearest, d);
                bestMatch = std::min(bestMatch, std::fabs(d - h));
            }
            ASSERT_LE(nearest, h + kTolerance) << "width " << width << " at " << p;
            ASSERT_LE(bestMatch, kTolerance) << "width " << width << " at " << p;
            ++checked;
        }
        EXPECT_GT(checked, 100u);
    }
}

} // namespace
