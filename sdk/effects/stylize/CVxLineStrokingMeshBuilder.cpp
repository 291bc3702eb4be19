/*
 * Turns strokes into triangles in two stages. VxSmoothStroke resamples a polyline along cubic
 * curves, and CVxLineStrokingMeshBuilder::Build sweeps the result into a band with round caps and
 * joins. The builder carries a ring of five vertices (centre, two sides, two fringes) from point
 * to point: each segment connects the previous ring to a new one, and Join then turns the ring to
 * face the next segment. The current direction, side and ring are shared state, so the steps in
 * Build depend on their order.
 */
#include "CVxLineStrokingMeshBuilder_p.h"

#include <cmath>

namespace {

using Vec2 = std::array<float, 2>;

// No segment samples more points than this, however long it is.
constexpr double kStrokeMaxSegmentSamples = 1024;
constexpr float kStrokeTwoPi = 6.2831855f;
constexpr float kStrokeHalfTurn = 3.1415927f;
// A twelfth of a turn, 30 degrees, so a half-turn cap is made of six steps.
constexpr float kStrokeArcStep = 0.5235988f;

Vec2 strokeMinus(const Vec2& a, const Vec2& b)
{
    return { a[0] - b[0], a[1] - b[1] };
}

// In double precision; a unit vector stays as it is, a zero one stays zero.
Vec2 strokeNormalised(const Vec2& v)
{
    const double squared = double(v[0]) * v[0] + double(v[1]) * v[1];
    if (std::fabs(squared - 1.0) <= 1e-12)
        return v;
    if (squared <= 1e-12)
        return { 0, 0 };
    const double length = std::sqrt(squared);
    return { float(v[0] / length), float(v[1] / length) };
}

// The up vector crossed with the direction: the stroke's +side.
Vec2 strokeSideOf(const Vec2& direction)
{
    // A quarter turn of the direction: (1, 0) gives (0, 1), which is below a stroke running right,
    // since scene y points down.
    return strokeNormalised({ -direction[1], direction[0] });
}

// Adding a full turn before the remainder brings the angle into 0 to 2 pi: (0, -1) has an atan2 of
// -1.571 and gives 4.712.
float strokeAngleOf(const Vec2& v)
{
    return std::fmod(std::atan2(v[1], v[0]) + kStrokeTwoPi, kStrokeTwoPi);
}

// The Bezier control points of one stroke point: forward serves the segment that leaves it,
// backward the one that arrives.
struct SStrokeControl {
    Vec2 forward;
    Vec2 backward;
};

SVxSmoothedStrokePoint smoothedPoint(const SVxLineStrokingPoint& p)
{
    return { p.x, p.y, p.width, { p.r, p.g, p.b, p.a } };
}

} // namespace

// Rotates start about centre by the signed angle and returns the points passed, both ends
// included. A half turn gives seven points, at 0, 30, 60, 90, 120, 150 and 180 degrees. The end is
// pushed in every case, so the result is never empty; an angle of 0 gives the start alone.
std::vector<Vec2> VxStrokeArc(const Vec2& start, const Vec2& centre, float angle)
{
    std::vector<Vec2> points;
    const Vec2 d = strokeMinus(start, centre);
    const auto at = [&](float a) {
        const float c = std::cos(a);
        const float s = std::sin(a);
        points.push_back({ d[0] * c - d[1] * s + centre[0], d[0] * s + d[1] * c + centre[1] });
    };
    const float step = angle < 0 ? -kStrokeArcStep : kStrokeArcStep;
    // A step that lands on the end within rounding is the end itself, not a point beside it.
    for (int k = 0; std::fabs(float(k) * step) < std::fabs(angle) - 1e-4f; ++k)
        at(float(k) * step);
    at(angle);
    return points;
}

// Up to three points are returned as they are, whatever maxPoints says. With more, only the
// segments between the second and the second to last point are curved; the first and last stay
// straight. The closing two points are added after the limit is tested, so with a maxPoints of 100
// the result can reach 102.
std::vector<SVxSmoothedStrokePoint> VxSmoothStroke(const std::vector<SVxLineStrokingPoint>& points, std::size_t maxPoints)
{
    const std::size_t n = points.size();
    std::vector<SVxSmoothedStrokePoint> line;
    if (n <= 3) {
        for (const SVxLineStrokingPoint& p : points)
            line.push_back(smoothedPoint(p));
        return line;
    }
    std::vector<SStrokeControl> controls(n);
    controls[0] = { { points[0].x, points[0].y }, { points[0].x, points[0].y } };
    controls[n - 1] = { { points[n - 1].x, points[n - 1].y }, { points[n - 1].x, points[n - 1].y } };
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const SVxLineStrokingPoint& a = points[i - 1];
        const SVxLineStrokingPoint& p = points[i];
        const SVxLineStrokingPoint& b = points[i + 1];
        // The point's offset from the mean of its two adjoining midpoints is added to each
        // neighbour. For a = (0, 0), p = (10, 10) and b = (20, 0) the mean is (10, 5) and the
        // offset (0, 5), giving forward (20, 5) and backward (0, 5).
        const Vec2 middle { ((a.x + p.x) / 2 + (p.x + b.x) / 2) / 2, ((a.y + p.y) / 2 + (p.y + b.y) / 2) / 2 };
        const Vec2 o = strokeMinus({ p.x, p.y }, middle);
        controls[i] = { { b.x + o[0], b.y + o[1] }, { a.x + o[0], a.y + o[1] } };
    }
    line.push_back(smoothedPoint(points[0]));
    for (std::size_t i = 1; i + 2 < n && line.size() < maxPoints; ++i) {
        const SVxLineStrokingPoint& a = points[i];
        const SVxLineStrokingPoint& b = points[i + 1];
        // Two samples for each scene unit of distance: 10 units give k = 20 and 21 samples, at t =
        // 0 to 20/21. The end point is left to the next segment or to the closing points. A
        // segment shorter than half a unit gives k = 0 and adds nothing.
        const double reach = std::hypot(double(b.x) - a.x, double(b.y) - a.y) * 2;
        // Tested this way round so that a length beyond any integer (or none) never converts.
        const int k = !(reach >= 1.0) ? 0 : reach >= kStrokeMaxSegmentSamples ? int(kStrokeMaxSegmentSamples) : int(reach);
        if (k < 1)
            continue;
        const Vec2& c1 = controls[i].forward;
        const Vec2& c2 = controls[i + 1].backward;
        const int samples = k + 1;
        for (int j = 0; j < samples && line.size() < maxPoints; ++j) {
            const float t = float(j) / float(samples);
            const float u = 1 - t;
            const float w0 = u * u * u;
            const float w1 = 3 * u * u * t;
            const float w2 = 3 * u * t * t;
            const float w3 = t * t * t;
            SVxSmoothedStrokePoint q;
            q.x = w0 * a.x + w1 * c1[0] + w2 * c2[0] + w3 * b.x;
            q.y = w0 * a.y + w1 * c1[1] + w2 * c2[1] + w3 * b.y;
            q.width = u * a.width + t * b.width;
            q.color = { u * a.r + t * b.r, u * a.g + t * b.g, u * a.b + t * b.b, u * a.a + t * b.a };
            line.push_back(q);
        }
    }
    line.push_back(smoothedPoint(points[n - 2]));
    line.push_back(smoothedPoint(points[n - 1]));
    return line;
}

CVxLineStrokingMeshBuilder::CVxLineStrokingMeshBuilder(float sceneWidth, float sceneHeight,
    std::vector<SVxLineStrokingVertex>& vertices, std::vector<std::uint32_t>& indices)
    : m_sceneWidth(sceneWidth)
    , m_sceneHeight(sceneHeight)
    , m_vertices(vertices)
    , m_indices(indices)
{
}

// Maps scene units to clip space and flips y: in a 200 by 100 scene, (50, 25) becomes (-0.5, 0.5).
// Offsets and normals are only scaled and flipped, not shifted, because they are directions. The
// returned index counts from the start of the vertex vector, so strokes can follow one another in
// it.
std::uint32_t CVxLineStrokingMeshBuilder::Add(
    const Vec2& position, const Vec2& offset, const Vec2& normal, const std::array<float, 4>& color)
{
    const float w = m_sceneWidth;
    const float h = m_sceneHeight;
    // Premultiplied, as the pass blends.
    m_vertices.push_back({ { position[0] / w * 2 - 1, (1 - position[1] / h) * 2 - 1 },
        { offset[0] / w * 2, -offset[1] / h * 2 }, { normal[0] / w * 2, -normal[1] / h * 2 },
        { color[0] * color[3], color[1] * color[3], color[2] * color[3], color[3] } });
    return std::uint32_t(m_vertices.size() - 1);
}

// A side vertex and its fringe vertex have the same position and differ only in the offset, which
// is the outward unit normal for the fringe. The fringe therefore has no width in the mesh itself.
// A point of zero width gets a zero normal.
std::uint32_t CVxLineStrokingMeshBuilder::AddEdge(const SVxSmoothedStrokePoint& point, const Vec2& position, bool fringe)
{
    const Vec2 normal = strokeNormalised(strokeMinus(position, { point.x, point.y }));
    return Add(position, fringe ? normal : Vec2 { 0, 0 }, normal, point.color);
}

// Places both edges by m_side, which must already belong to the segment arriving at this point,
// and overwrites the whole of m_ring.
void CVxLineStrokingMeshBuilder::AddRing(const SVxSmoothedStrokePoint& point)
{
    const Vec2 plus { point.x + point.width * m_side[0], point.y + point.width * m_side[1] };
    const Vec2 minusPosition { point.x - point.width * m_side[0], point.y - point.width * m_side[1] };
    m_ring.centre = Add({ point.x, point.y }, { 0, 0 }, { 0, 0 }, point.color);
    m_ring.plusSide = AddEdge(point, plus, false);
    m_ring.minusSide = AddEdge(point, minusPosition, false);
    m_ring.plusFringe = AddEdge(point, plus, true);
    m_ring.minusFringe = AddEdge(point, minusPosition, true);
    m_ring.plusPosition = plus;
    m_ring.minusPosition = minusPosition;
}

void CVxLineStrokingMeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    m_indices.insert(m_indices.end(), { a, b, c });
}

// Adds a wedge and its fringe for each step of the arc, starting at 1 because arc[0] is the
// previous pair. Without throughLast the final arc point is left out, so that a cap can close onto
// vertices the ring already has. Returns the last side and fringe vertices, from which the caller
// goes on.
std::array<std::uint32_t, 2> CVxLineStrokingMeshBuilder::Fan(const SVxSmoothedStrokePoint& point,
    const std::vector<Vec2>& arc, std::array<std::uint32_t, 2> previous, bool throughLast)
{
    const std::size_t end = throughLast ? arc.size() : arc.size() - 1;
    for (std::size_t k = 1; k < end; ++k) {
        const std::uint32_t inner = AddEdge(point, arc[k], false);
        const std::uint32_t fringe = AddEdge(point, arc[k], true);
        Triangle(m_ring.centre, inner, previous[0]);
        Triangle(inner, previous[0], fringe);
        Triangle(previous[0], fringe, previous[1]);
        previous = { inner, fringe };
    }
    return previous;
}

void CVxLineStrokingMeshBuilder::Join(const SVxSmoothedStrokePoint& point, const SVxSmoothedStrokePoint& next)
{
    const Vec2 direction = strokeNormalised(strokeMinus({ next.x, next.y }, { point.x, point.y }));
    const Vec2 side = strokeSideOf(direction);
    const float turn = strokeAngleOf(direction) - strokeAngleOf(m_direction);
    const Vec2 centre { point.x, point.y };
    if (turn != 0) {
        // The inner side moves on to the new edge; the outer one goes round the point.
        const bool outerIsMinus = turn > 0;
        const float innerSign = outerIsMinus ? 1.0f : -1.0f;
        // References into m_ring, so the assignments below change the edges from which the next
        // segment starts.
        std::uint32_t& innerSide = outerIsMinus ? m_ring.plusSide : m_ring.minusSide;
        std::uint32_t& innerFringe = outerIsMinus ? m_ring.plusFringe : m_ring.minusFringe;
        Vec2& innerPosition = outerIsMinus ? m_ring.plusPosition : m_ring.minusPosition;
        std::uint32_t& outerSide = outerIsMinus ? m_ring.minusSide : m_ring.plusSide;
        std::uint32_t& outerFringe = outerIsMinus ? m_ring.minusFringe : m_ring.plusFringe;
        Vec2& outerPosition = outerIsMinus ? m_ring.minusPosition : m_ring.plusPosition;
        innerPosition = { point.x + innerSign * point.width * side[0], point.y + innerSign * point.width * side[1] };
        innerSide = AddEdge(point, innerPosition, false);
        innerFringe = AddEdge(point, innerPosition, true);
        const std::vector<Vec2> arc = VxStrokeArc(outerPosition, centre, turn);
        const auto last = Fan(point, arc, { outerSide, outerFringe }, true);
        outerSide = last[0];
        outerFringe = last[1];
        outerPosition = arc.back();
    }
    // Set only now, because the turn above is measured against the old direction. The next AddRing
    // needs the new side.
    m_direction = direction;
    m_side = side;
}

void CVxLineStrokingMeshBuilder::Build(const std::vector<SVxSmoothedStrokePoint>& line)
{
    if (line.size() < 2)
        return;
    const SVxSmoothedStrokePoint& first = line[0];
    m_direction = strokeNormalised(strokeMinus({ line[1].x, line[1].y }, { first.x, first.y }));
    m_side = strokeSideOf(m_direction);
    AddRing(first);
    // Start cap: half a turn from the +side round the back to the -side.
    {
        const std::vector<Vec2> arc = VxStrokeArc(m_ring.plusPosition, { first.x, first.y }, kStrokeHalfTurn);
        const auto last = Fan(first, arc, { m_ring.plusSide, m_ring.plusFringe }, false);
        // The fan stopped one step short of the -side, so these three close the last wedge and its
        // fringe with the ring's own vertices.
        Triangle(m_ring.centre, last[0], m_ring.minusSide);
        Triangle(m_ring.minusSide, last[0], m_ring.minusFringe);
        Triangle(last[0], m_ring.minusFringe, last[1]);
    }
    Join(first, line[1]);
    for (std::size_t i = 1; i < line.size(); ++i) {
        // A copy, since AddRing overwrites m_ring and the segment needs both ends.
        const SRing old = m_ring;
        AddRing(line[i]);
        // Each half of the segment takes four triangles: two from the centre line to the edge and
        // two from the edge to the fringe.
        Triangle(old.centre, m_ring.centre, old.plusSide);
        Triangle(m_ring.centre, old.plusSide, m_ring.plusSide);
        Triangle(old.plusSide, m_ring.plusSide, old.plusFringe);
        Triangle(m_ring.plusSide, old.plusFringe, m_ring.plusFringe);
        Triangle(old.centre, m_ring.centre, old.minusSide);
        Triangle(m_ring.centre, old.minusSide, m_ring.minusSide);
        Triangle(old.minusSide, m_ring.minusSide, old.minusFringe);
        Triangle(m_ring.minusSide, old.minusFringe, m_ring.minusFringe);
        // The last point has no join, so its ring still faces along the final segment when the end
        // cap starts from it.
        if (i + 1 < line.size())
            Join(line[i], line[i + 1]);
    }
    // End cap: half a turn from the -side round the front to the +side.
    const SVxSmoothedStrokePoint& end = line.back();
    const std::vector<Vec2> arc = VxStrokeArc(m_ring.minusPosition, { end.x, end.y }, kStrokeHalfTurn);
    const auto last = Fan(end, arc, { m_ring.minusSide, m_ring.minusFringe }, false);
    Triangle(m_ring.centre, last[0], m_ring.plusSide);
    Triangle(last[0], m_ring.plusSide, last[1]);
    Triangle(m_ring.plusSide, last[1], m_ring.plusFringe);
}
