#include "CurveExtruder_p.h"

#include "CVxGraphicsPath.h"
#include "CVxMessageLogger.h"
#include "VxPathTurns.h"
#include "VxPathVectors_p.h"
#include "VxPolynomialRoots.h"

#include <cmath>
#include <utility>

using namespace VxPathVectors;

namespace {

constexpr std::int32_t kMaxDepth = 16;

bool alongChord(std::int32_t turn)
{
    return turn == VxJoinStraight || turn == VxJoinReversal;
}

CVxPointF quadraticAt(const CVxPointF& a, const CVxPointF& k, const CVxPointF& b, float t)
{
    const float u = 1 - t;
    return u * u * a + 2 * u * t * k + t * t * b;
}

} // namespace

CurveExtruder::CurveExtruder(VxOffsetEvaluator evaluator, CVxGraphicsPath& output)
    : m_evaluator(std::move(evaluator))
    , m_output(output)
{
}

void CurveExtruder::run()
{
    CVxPointF a;
    CVxPointF b;
    CVxVector2D ta;
    CVxVector2D tb;
    m_evaluator(0, a, ta);
    m_evaluator(1, b, tb);
    m_depth = 0;
    extrude(a, ta, 0, b, tb, 1);
}

void CurveExtruder::extrude(
    const CVxPointF& a, const CVxVector2D& ta, float t0, const CVxPointF& b, const CVxVector2D& tb, float t1)
{
    const CVxVector2D chord = direction(a, b);
    if (squaredLength(chord) <= 1e-12f) {
        m_output.lineTo(b);
        return;
    }
    const CVxVector2D u = VxNormalizedOrXAxis(chord);
    if (alongChord(VxClassifyTurn(ta, u)) && alongChord(VxClassifyTurn(tb, u))) {
        m_output.lineTo(b);
        return;
    }
    const float tm = (t0 + t1) / 2;
    CVxPointF m;
    CVxVector2D mTangent;
    m_evaluator(tm, m, mTangent);
    CVxPointF k;
    const bool hasControl = VxIntersectTangentLines(a, ta, b, tb, k);
    if (hasControl && VxAcceptQuadApproximation(a, k, b, m, mTangent)) {
        m_output.quadTo(k, b);
        return;
    }
    if (m_depth >= kMaxDepth) {
        if (hasControl) {
            CVxMessageLogger().warning("CurveExtruder: recursion depth is too large(2)!");
            m_output.quadTo(k, b);
        } else {
            CVxMessageLogger().warning("CurveExtruder: recursion depth is too large!");
            m_output.lineTo(b);
        }
        return;
    }
    ++m_depth;
    extrude(a, ta, t0, m, mTangent, tm);
    extrude(m, mTangent, tm, b, tb, t1);
    --m_depth;
}

bool VxIntersectTangentLines(
    const CVxPointF& a, const CVxVector2D& ta, const CVxPointF& b, const CVxVector2D& tb, CVxPointF& out)
{
    const float determinant = tb.y * ta.x - tb.x * ta.y;
    if (!(std::fabs(determinant) >= 1e-6f))
        return false;
    const float s = cross(direction(a, b), tb) / determinant;
    out = a + s * ta;
    return isFinite(out);
}

int VxLineQuadIntersections(float a, float k, float b, double roots[2])
{
    double found[2];
    const int count = VxSolveQuadratic(double(a) - 2.0 * k + b, 2.0 * (double(k) - a), double(a), found);
    int inside = 0;
    for (int i = 0; i < count; ++i) {
        if (found[i] >= 0 && found[i] <= 1)
            roots[inside++] = found[i];
    }
    return inside;
}

bool VxAcceptQuadApproximation(
    const CVxPointF& a, const CVxPointF& k, const CVxPointF& b, const CVxPointF& m, const CVxVector2D& tm)
{
    if (squaredLength(0.25f * (a + 2 * k + b) - m) < 0.25f)
        return true;
    // Distances from the line through m along its normal are the components along the tangent.
    double roots[2];
    const auto distance = [&](const CVxPointF& p) { return dot(toVector(p - m), tm); };
    if (VxLineQuadIntersections(distance(a), distance(k), distance(b), roots) != 1)
        return false;
    if (squaredLength(quadraticAt(a, k, b, float(roots[0])) - m) >= 0.25f)
        return false;
    if (squaredLength(k - a) <= 1e-12f || squaredLength(k - b) <= 1e-12f)
        return true;
    return dot(k - b, k - a) <= 0;
}
