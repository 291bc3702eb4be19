#include "VxMapRectF.h"

#include "CVxMatrix4x4.h"
#include "CVxTransform.h"

#include <algorithm>

namespace {

SVxRectF boundsOf(const CVxPointF (&corners)[4])
{
    SVxRectF bounds { corners[0].x, corners[0].y, corners[0].x, corners[0].y };
    for (const CVxPointF& corner : corners) {
        bounds.left = std::min(bounds.left, corner.x);
        bounds.right = std::max(bounds.right, corner.x);
        bounds.bottom = std::min(bounds.bottom, corner.y);
        bounds.top = std::max(bounds.top, corner.y);
    }
    return bounds;
}

} // namespace

void VxMapRectF(const SVxRectF& r, const CVxTransform& transform, SVxRectF& result)
{
    if (transform.type() == CVxTransform::None) {
        result = r;
        return;
    }
    VxMapRectFCorners(r, transform, result);
}

void VxMapRectFCorners(const SVxRectF& r, const CVxTransform& transform, SVxRectF& result)
{
    const CVxPointF corners[4] = { transform.map({ r.left, r.top }), transform.map({ r.left, r.bottom }),
        transform.map({ r.right, r.bottom }), transform.map({ r.right, r.top }) };
    result = boundsOf(corners);
}

void VxMapRectF(const SVxRectF& r, const CVxMatrix4x4& matrix, SVxRectF& result)
{
    if (matrix.isIdentity()) {
        result = r;
        return;
    }
    const CVxPointF corners[4] = { matrix.map(CVxPointF { r.left, r.top }), matrix.map(CVxPointF { r.left, r.bottom }),
        matrix.map(CVxPointF { r.right, r.top }), matrix.map(CVxPointF { r.right, r.bottom }) };
    result = boundsOf(corners);
}
