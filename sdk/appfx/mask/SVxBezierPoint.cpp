#include "SVxBezierPoint.h"

#include "VxLerp_p.h"

namespace {

struct SPoint {
    float x, y;
};

SPoint VxLerp(SPoint a, SPoint b, float t)
{
    return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t };
}

} // namespace

void VxSubdivideBezierSegment(VxBezierPathNodes* nodes, std::size_t k, float t)
{
    if (k >= nodes->size())
        return;
    SVxBezierPoint& start = (*nodes)[k];
    SVxBezierPoint& end = (*nodes)[(k + 1) % nodes->size()];
    const SPoint p0 { start.endPtX, start.endPtY }, p1 { start.fwdCtlPtX, start.fwdCtlPtY };
    const SPoint p2 { end.bwdCtlPtX, end.bwdCtlPtY }, p3 { end.endPtX, end.endPtY };
    const SPoint q0 = VxLerp(p0, p1, t), q1 = VxLerp(p1, p2, t), q2 = VxLerp(p2, p3, t);
    const SPoint r0 = VxLerp(q0, q1, t), r1 = VxLerp(q1, q2, t);
    const SPoint s = VxLerp(r0, r1, t);
    start.fwdCtlPtX = q0.x;
    start.fwdCtlPtY = q0.y;
    end.bwdCtlPtX = q2.x;
    end.bwdCtlPtY = q2.y;
    nodes->insert(
        nodes->begin() + static_cast<std::ptrdiff_t>(k) + 1, SVxBezierPoint { s.x, s.y, r0.x, r0.y, r1.x, r1.y });
}

VxBezierPathNodes VxBlendBezierNodes(const VxBezierPathNodes& a, const VxBezierPathNodes& b, float t)
{
    VxBezierPathNodes result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = { VxLerp(a[i].endPtX, b[i].endPtX, t), VxLerp(a[i].endPtY, b[i].endPtY, t),
            VxLerp(a[i].bwdCtlPtX, b[i].bwdCtlPtX, t), VxLerp(a[i].bwdCtlPtY, b[i].bwdCtlPtY, t),
            VxLerp(a[i].fwdCtlPtX, b[i].fwdCtlPtX, t), VxLerp(a[i].fwdCtlPtY, b[i].fwdCtlPtY, t) };
    return result;
}
