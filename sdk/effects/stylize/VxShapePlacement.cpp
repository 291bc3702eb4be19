#include "VxShapePlacement_p.h"

#include "CVxGraphicsPath.h"
#include "CVxTransform.h"

#include <algorithm>
#include <cmath>

bool VxShapePlacementFits(const CVxTransform& transform, const CVxGraphicsPath& path)
{
    double reachX = 0;
    double reachY = 0;
    for (const CVxPointF& p : path.points()) {
        reachX = std::max(reachX, std::fabs(double(p.x)));
        reachY = std::max(reachY, std::fabs(double(p.y)));
    }
    // Each coordinate is linear in the point, so its terms are largest at the path's reach. With the
    // elements themselves below the limit, the projection's product and the GPU's arithmetic stay
    // finite as well. A NaN anywhere fails the comparisons.
    const auto bounded = [&](float x, float y, float constant) {
        const double a = std::fabs(double(x));
        const double b = std::fabs(double(y));
        const double c = std::fabs(double(constant));
        return a <= kVxShapePlacementLimit && b <= kVxShapePlacementLimit && c <= kVxShapePlacementLimit
            && a * reachX + b * reachY + c <= kVxShapePlacementLimit;
    };
    return bounded(transform.m11(), transform.m21(), transform.dx())
        && bounded(transform.m12(), transform.m22(), transform.dy())
        && bounded(transform.m13(), transform.m23(), transform.m33());
}
