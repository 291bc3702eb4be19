#include "SVxFxKeyframeTrack.h"
#include "VxTypedParamValue_p.h"

#include <cmath>
#include <iterator>

namespace {

// The point a third of the way from (from, fromY) toward (to, toY), times as whole microseconds.
SVxCurvePoint thirdWay(std::int64_t from, double fromY, std::int64_t to, double toY)
{
    return { static_cast<double>(from + (to - from) / 3), fromY + (toY - fromY) / 3 };
}

std::int64_t wholeTime(double x)
{
    return static_cast<std::int64_t>(std::trunc(x));
}

bool samePoint(const SVxCurvePoint& a, const SVxCurvePoint& b)
{
    return a.x == b.x && a.y == b.y;
}

SVxCurveKeyData keyData(const CVxCubicBezierCurve* curve, const SVxCurveKey* key)
{
    SVxCurveKeyData data {};
    VxBezierCurveKeyData(curve, key, &data);
    return data;
}

} // namespace

void updateCurvePoint(SVxFxKeyframeTrack* track, std::int64_t time, SVxCurvePoint backward, SVxCurvePoint forward)
{
    const auto keyframe = track->keyframes.find(time);
    if (keyframe == track->keyframes.end())
        return;
    if (!track->curve)
        track->curve.reset(VxBezierCurveCreate());
    CVxCubicBezierCurve* curve = track->curve.get();
    if (!curve)
        return;
    const double v = VxNumericParamValue(keyframe->second.value);
    const SVxCurvePoint point { static_cast<double>(time), v };
    SVxCurveKey* key = VxBezierCurveFindKey(curve, point.x);
    if (key) {
        const SVxCurveKeyData data = keyData(curve, key);
        if (!(data.point.y == v)) {
            VxBezierCurveRemoveKey(curve, key);
            VxBezierCurveAddKey(curve, &point, &backward, &forward);
            return;
        }
        SVxCurveKey* previous = VxBezierCurvePrevKey(curve, key);
        SVxCurveKey* next = VxBezierCurveNextKey(curve, key);
        if (keyframe->second.inControlPointSet == 0 && previous) {
            const SVxCurvePoint p = keyData(curve, previous).point;
            backward = thirdWay(wholeTime(p.x), p.y, time, v);
        }
        if (keyframe->second.outControlPointSet == 0 && next) {
            const SVxCurvePoint n = keyData(curve, next).point;
            forward = thirdWay(time, v, wholeTime(n.x), n.y);
        }
        if (samePoint(backward, data.left) && samePoint(forward, data.right))
            return;
        VxBezierCurveSetHandles(curve, key, &backward, false, &forward, false);
        return;
    }
    VxBezierCurveAddKey(curve, &point, &backward, &forward);
}

void updateNeighbourControlPoints(SVxFxKeyframeTrack* track, std::int64_t time)
{
    const auto& keys = track->keyframes;
    const auto k = keys.find(time);
    const auto lower = keys.lower_bound(time);
    const auto n = keys.upper_bound(time);
    const bool hasK = k != keys.end();
    const bool needP = lower != keys.begin() && std::prev(lower)->second.outControlPointSet == 0;
    const bool needK = hasK && (k->second.inControlPointSet == 0 || k->second.outControlPointSet == 0);
    const bool needN = n != keys.end() && n->second.inControlPointSet == 0;
    CVxCubicBezierCurve* curve = track->curve.get();
    if ((!needP && !needK && !needN) || !curve)
        return;

    SVxCurveKey* p = VxBezierCurveFindKey(curve, static_cast<double>(time));
    SVxCurveKey* q
        = p ? VxBezierCurvePrevKey(curve, p) : VxBezierCurveSegmentAt(curve, static_cast<double>(time), nullptr);
    if (!p && !q)
        return;
    SVxCurveKey* next = VxBezierCurveNextKey(curve, p ? p : q);
    SVxCurveKeyData qd = keyData(curve, q), pd = keyData(curve, p), nd = keyData(curve, next);
    SVxCurvePoint qb = qd.effectiveLeft, qf = qd.effectiveRight;
    SVxCurvePoint pb = pd.effectiveLeft, pf = pd.effectiveRight;
    SVxCurvePoint nb = nd.effectiveLeft, nf = nd.effectiveRight;
    const double yp = pd.point.y;
    const std::int64_t xq = wholeTime(qd.point.x), xn = wholeTime(nd.point.x);
    if (p && q) {
        qf = thirdWay(time, yp, xq, qd.point.y);
        if (!hasK || k->second.inControlPointSet == 0)
            pb = thirdWay(xq, qd.point.y, time, yp);
    }
    if (p && next) {
        nb = thirdWay(xn, nd.point.y, time, yp);
        if (!hasK || k->second.outControlPointSet == 0)
            pf = thirdWay(time, yp, xn, nd.point.y);
    }
    if (!p && q && next) {
        nb = thirdWay(xn, nd.point.y, xq, qd.point.y);
        qf = thirdWay(xq, qd.point.y, xn, nd.point.y);
    }
    if (q && needP)
        VxBezierCurveSetHandles(curve, q, &qb, false, &qf, false);
    if (p && needK)
        VxBezierCurveSetHandles(curve, p, &pb, false, &pf, false);
    if (next && needN)
        VxBezierCurveSetHandles(curve, next, &nb, false, &nf, false);
}
