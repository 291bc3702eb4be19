#include "VxPathFlattening.h"

#include "VxPathVectors_p.h"

#include <algorithm>
#include <cmath>

using namespace VxPathVectors;

namespace {

constexpr std::int32_t kMaxPoints = 1024;

CVxPointF midpoint(const CVxPointF& a, const CVxPointF& b)
{
    return 0.5f * (a + b);
}

std::int32_t appendEnd(const CVxPointF& end, CVxPointF** cursor)
{
    *(*cursor)++ = end;
    return 1;
}

} // namespace

float VxDistanceToSegmentSquared(const CVxPointF& p, const CVxPointF& a, const CVxPointF& b)
{
    const CVxVector2D u = direction(a, b);
    const CVxVector2D v = direction(a, p);
    const float along = dot(u, v);
    if (along <= 0)
        return squaredLength(v);
    const float uu = squaredLength(u);
    if (along > uu)
        return squaredLength(p - b);
    const float c = v.y * u.x - v.x * u.y;
    const float distance = c * c / uu;
    return std::isinf(distance) ? squaredLength(v) : distance;
}

std::int32_t VxCurvePointBudget(float d, float tolerance)
{
    if (!std::isfinite(d))
        return kMaxPoints;
    if (d <= tolerance)
        return 1;
    const double c = std::sqrt(double(d) / double(tolerance));
    if (!(c < 2147483648.0))
        return kMaxPoints;
    const std::int64_t m = std::int64_t(std::ceil(c));
    std::int64_t budget = 1;
    while (budget <= m && budget < kMaxPoints)
        budget <<= 1;
    return std::int32_t(budget);
}

std::int32_t VxGenerateQuadPoints(const CVxPointF& p0, const CVxPointF& p1, const CVxPointF& p2, float squaredTolerance,
    CVxPointF** cursor, std::int32_t budget)
{
    if (budget < 2 || VxDistanceToSegmentSquared(p1, p0, p2) < squaredTolerance)
        return appendEnd(p2, cursor);
    const CVxPointF q0 = midpoint(p0, p1);
    const CVxPointF q1 = midpoint(p1, p2);
    const CVxPointF r = midpoint(q0, q1);
    budget >>= 1;
    const std::int32_t first = VxGenerateQuadPoints(p0, q0, r, squaredTolerance, cursor, budget);
    return first + VxGenerateQuadPoints(r, q1, p2, squaredTolerance, cursor, budget);
}

std::int32_t VxGenerateCubicPoints(const CVxPointF& p0, const CVxPointF& p1, const CVxPointF& p2, const CVxPointF& p3,
    float squaredTolerance, CVxPointF** cursor, std::int32_t budget)
{
    if (budget < 2
        || (VxDistanceToSegmentSquared(p1, p0, p3) < squaredTolerance
            && VxDistanceToSegmentSquared(p2, p0, p3) < squaredTolerance))
        return appendEnd(p3, cursor);
    const CVxPointF q0 = midpoint(p0, p1);
    const CVxPointF q1 = midpoint(p1, p2);
    const CVxPointF q2 = midpoint(p2, p3);
    const CVxPointF r0 = midpoint(q0, q1);
    const CVxPointF r1 = midpoint(q1, q2);
    const CVxPointF s = midpoint(r0, r1);
    budget >>= 1;
    const std::int32_t first = VxGenerateCubicPoints(p0, q0, r0, s, squaredTolerance, cursor, budget);
    return first + VxGenerateCubicPoints(s, r1, q2, p3, squaredTolerance, cursor, budget);
}

std::int32_t VxSegmentPointBudget(const CVxPointF* segment, std::int32_t degree, float tolerance)
{
    const CVxPointF& from = segment[0];
    const CVxPointF& to = segment[degree];
    float chordDistance = VxDistanceToSegmentSquared(segment[1], from, to);
    if (degree == 3)
        chordDistance = std::max(VxDistanceToSegmentSquared(segment[2], from, to), chordDistance);
    return VxCurvePointBudget(std::sqrt(chordDistance), tolerance);
}

std::int32_t VxFlattenSegment(
    const CVxPointF* segment, std::int32_t degree, float tolerance, std::int32_t budget, CVxPointF* out)
{
    const float squaredTolerance = tolerance * tolerance;
    return degree == 2
        ? VxGenerateQuadPoints(segment[0], segment[1], segment[2], squaredTolerance, &out, budget)
        : VxGenerateCubicPoints(segment[0], segment[1], segment[2], segment[3], squaredTolerance, &out, budget);
}
