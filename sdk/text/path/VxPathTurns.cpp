#include "VxPathTurns.h"

#include "SVxPathSegment.h"
#include "VxPathVectors_p.h"
#include "VxVector2D.h"

using namespace VxPathVectors;

std::int32_t VxClassifyTurn(const CVxVector2D& a, const CVxVector2D& b)
{
    const float cosine = dot(a, b);
    if (cosine >= 0.999f)
        return VxJoinStraight;
    if (cosine <= -0.999f)
        return VxJoinReversal;
    return b.y * a.x - b.x * a.y > 0 ? VxJoinAwayFromForward : VxJoinTowardsForward;
}

CVxVector2D VxNormalizedOrXAxis(const CVxVector2D& v)
{
    if (double(v.x) * v.x + double(v.y) * v.y <= 1e-12)
        return { 1, 0 };
    CVxVector2D unit = v;
    normalizeInPlace(unit);
    return unit;
}
