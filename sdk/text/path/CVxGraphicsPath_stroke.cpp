// Stroking: both sides of every closed chain offset by half the width, lines exactly and curves
// through the curve extruder, with a join at every vertex. The forward side runs along the chain,
// the backward side against it, so a closed subpath gives a ring under the non-zero rule.
#include "CVxGraphicsPath.h"
#include "CurveExtruder_p.h"
#include "VxPathTurns.h"
#include "VxPathVectors_p.h"

#include <cmath>

using namespace VxPathVectors;

namespace {

constexpr float kParallel = 1e-6f;

struct SBezier {
    CVxPointF p[4];
    int degree;
};

SBezier forwardCurve(const SVxPathSegment& s)
{
    if (s.kind == VxSegmentQuadratic)
        return { { s.p0, s.p1, s.p2, {} }, 2 };
    return { { s.p0, s.p1, s.p2, s.p3 }, 3 };
}

SBezier backwardCurve(const SVxPathSegment& s)
{
    if (s.kind == VxSegmentQuadratic)
        return { { s.p2, s.p1, s.p0, {} }, 2 };
    return { { s.p3, s.p2, s.p1, s.p0 }, 3 };
}

CVxPointF bezierPoint(const SBezier& c, float t)
{
    const float u = 1 - t;
    if (c.degree == 2)
        return u * u * c.p[0] + 2 * u * t * c.p[1] + t * t * c.p[2];
    return u * u * u * c.p[0] + 3 * u * u * t * c.p[1] + 3 * u * t * t * c.p[2] + t * t * t * c.p[3];
}

CVxPointF bezierDerivative(const SBezier& c, float t)
{
    if (c.degree == 2)
        return 2 * (c.p[1] - c.p[0]) + 2 * t * (c.p[0] - 2 * c.p[1] + c.p[2]);
    return 3 * (c.p[1] - c.p[0]) + 6 * t * (c.p[0] - 2 * c.p[1] + c.p[2])
        + 3 * t * t * (c.p[3] - c.p[0] + 3 * (c.p[1] - c.p[2]));
}

struct SEnd {
    CVxPointF point;
    CVxVector2D tangent;
};

// The offset of a curve by d on the side its own normals point to. The ends are given exactly, so
// that the offset meets the joins on either side; inside, the forward evaluator takes the chord
// where the derivative vanishes and the backward one leaves it to the x axis.
VxOffsetEvaluator offsetEvaluator(SBezier curve, float d, SEnd start, SEnd end, bool chordForZeroDerivative)
{
    return [=](float t, CVxPointF& point, CVxVector2D& tangent) {
        if (t == 0 || t == 1) {
            const SEnd& known = t == 0 ? start : end;
            point = known.point;
            tangent = known.tangent;
            return;
        }
        CVxPointF derivative = bezierDerivative(curve, t);
        if (chordForZeroDerivative && derivative.x == 0 && derivative.y == 0)
            derivative = curve.p[curve.degree] - curve.p[0];
        tangent = VxNormalizedOrXAxis(toVector(derivative));
        point = bezierPoint(curve, t) + d * normalOf(tangent);
    };
}

// Where the line through p along pd meets the line through q along qd, given the determinant of
// the two directions; false when they are parallel or the point is not finite.
bool meet(const CVxPointF& p, const CVxVector2D& pd, const CVxPointF& q, const CVxVector2D& qd, float determinant,
    CVxPointF& out)
{
    if (!(std::fabs(determinant) >= kParallel))
        return false;
    out = p + (cross(direction(p, q), qd) / cross(pd, qd)) * pd;
    return isFinite(out);
}

class CStroker {
public:
    CStroker(CVxGraphicsPath& out, float halfWidth, std::int32_t joinStyle)
        : m_out(out)
        , m_h(halfWidth)
        , m_join(joinStyle)
    {
    }

    void strokeChain(const std::vector<SVxPathSegment>& s)
    {
        const std::size_t n = s.size();
        m_out.moveTo(s[0].p0 + m_h * s[0].prevNormal);
        for (std::size_t i = 0; i < n; ++i)
            forward(s[i], s[(i + 1) % n]);
        m_out.moveTo(s[0].p0 - m_h * s[0].normal);
        backward(s[0], s[n - 1]);
        for (std::size_t i = n - 1; i >= 1; --i)
            backward(s[i], s[i - 1]);
    }

private:
    void forward(const SVxPathSegment& s, const SVxPathSegment& next)
    {
        const CVxPointF g = s.p0 + m_h * s.normal;
        const CVxPointF o = s.p0 + m_h * s.prevNormal;
        if (s.joinClass == VxJoinTowardsForward) {
            m_out.lineTo(s.p0);
            m_out.lineTo(g);
        } else if (s.joinClass != VxJoinStraight) {
            forwardOuterJoin(s, o, g);
        }
        const CVxPointF end = next.p0 + m_h * next.prevNormal;
        if (s.kind == VxSegmentLine) {
            m_out.lineTo(end);
            return;
        }
        const SEnd first { g, tangentOf(s.normal) };
        const SEnd last { end, tangentOf(next.prevNormal) };
        CurveExtruder(offsetEvaluator(forwardCurve(s), m_h, first, last, true), m_out).run();
    }

    void forwardOuterJoin(const SVxPathSegment& s, const CVxPointF& o, const CVxPointF& g)
    {
        const CVxVector2D previousTangent = tangentOf(s.prevNormal);
        if (m_join == VxStrokeBevelJoin) {
            m_out.lineTo(g);
            return;
        }
        if (m_join == VxStrokeMiterJoin) {
            CVxPointF miter;
            const float determinant = s.normal.y * s.prevNormal.x - s.normal.x * s.prevNormal.y;
            if (s.joinClass == VxJoinAwayFromForward
                && meet(o, previousTangent, g, tangentOf(s.normal), determinant, miter)
                && squaredLength(miter - o) <= 16 * m_h * m_h)
                m_out.lineTo(miter);
            m_out.lineTo(g);
            return;
        }
        roundJoin(s.p0 + (m_h * s.roundFactor) * s.bisector, s.bisector, o, previousTangent,
            s.prevNormal.x * s.bisector.y - s.prevNormal.y * s.bisector.x, g);
    }

    void backward(const SVxPathSegment& s, const SVxPathSegment& previous)
    {
        const CVxPointF c = s.p0 - m_h * s.normal;
        const CVxPointF d = s.p0 - m_h * s.prevNormal;
        if (s.joinClass == VxJoinReversal || s.joinClass == VxJoinAwayFromForward) {
            m_out.lineTo(s.p0);
            m_out.lineTo(d);
        } else if (s.joinClass == VxJoinTowardsForward) {
            backwardOuterJoin(s, c, d);
        }
        const CVxPointF end = previous.p0 - m_h * previous.normal;
        if (previous.kind == VxSegmentLine) {
            m_out.lineTo(end);
            return;
        }
        const SEnd first { d, { s.prevNormal.y, -s.prevNormal.x } };
        const SEnd last { end, { previous.normal.y, -previous.normal.x } };
        CurveExtruder(offsetEvaluator(backwardCurve(previous), m_h, first, last, false), m_out).run();
    }

    void backwardOuterJoin(const SVxPathSegment& s, const CVxPointF& c, const CVxPointF& d)
    {
        const CVxVector2D tangent = tangentOf(s.normal);
        if (m_join == VxStrokeBevelJoin) {
            m_out.lineTo(d);
            return;
        }
        if (m_join == VxStrokeMiterJoin) {
            CVxPointF miter;
            const float determinant = s.normal.y * s.prevNormal.x - s.normal.x * s.prevNormal.y;
            if (meet(c, tangent, d, tangentOf(s.prevNormal), determinant, miter)
                && squaredLength(miter - c) <= 16 * m_h * m_h)
                m_out.lineTo(miter);
            m_out.lineTo(d);
            return;
        }
        roundJoin(s.p0 - (m_h * s.roundFactor) * s.bisector, s.bisector, c, tangent,
            s.normal.x * s.bisector.y - s.normal.y * s.bisector.x, d);
    }

    // A cubic from the current point `from` to `to` through w, symmetric about the bisector: its
    // first control point is where the line through w across the bisector meets the line through
    // `from` along `along`. Without that point no join is drawn.
    void roundJoin(const CVxPointF& w, const CVxVector2D& bisector, const CVxPointF& from, const CVxVector2D& along,
        float determinant, const CVxPointF& to)
    {
        if (!(std::fabs(determinant) >= kParallel))
            return;
        const CVxPointF q1 = from + (dot(toVector(w - from), bisector) / dot(along, bisector)) * along;
        if (!isFinite(q1))
            return;
        m_out.cubicTo(q1, 2 * w - q1, to);
    }

    CVxGraphicsPath& m_out;
    float m_h;
    std::int32_t m_join;
};

} // namespace

CVxRefPtr<CVxGraphicsPath> CVxGraphicsPath::stroke(float width, std::int32_t joinStyle)
{
    CVxRefPtr<CVxGraphicsPath> out(new CVxGraphicsPath);
    if (isEmpty() || !(width > 0.01f))
        return out;
    updateSegments();
    CStroker stroker(*out, width / 2, joinStyle);
    for (const std::vector<SVxPathSegment>& chain : m_segments)
        stroker.strokeChain(chain);
    return out;
}
