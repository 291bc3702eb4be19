#include "VxFlattenBezierPath_p.h"

#include <array>
#include <cmath>

namespace {

constexpr float kFlatTolerance = 0.00001f;

bool nodeIsFinite(const SVxBezierPoint& node)
{
    const float values[] = { node.endPtX, node.endPtY, node.bwdCtlPtX, node.bwdCtlPtY, node.fwdCtlPtX, node.fwdCtlPtY };
    for (const float value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// Whether P0 -> P1 -> P2 -> P3 keep one direction, forwards or back (steps of no length skipped).
bool segmentIsStraight(const std::array<CVxPointF, 4>& p)
{
    bool haveReference = false;
    double rx = 0;
    double ry = 0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const double dx = double(p[i + 1].x) - double(p[i].x);
        const double dy = double(p[i + 1].y) - double(p[i].y);
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length <= kFlatTolerance)
            continue;
        if (!haveReference) {
            rx = dx / length;
            ry = dy / length;
            haveReference = true;
            continue;
        }
        const double dot = (dx * rx + dy * ry) / length;
        if (std::fabs(std::fabs(dot) - 1.0) > kFlatTolerance)
            return false;
    }
    return true;
}

CVxPointF bezierAt(const std::array<CVxPointF, 4>& p, float t)
{
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * u * u * t;
    const float c = 3.0f * u * t * t;
    const float d = t * t * t;
    return { a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y };
}

} // namespace

CVxRefPtr<CVxGraphicsPath> VxFlattenBezierPath(const VxBezierPathNodes& nodes)
{
    VxBezierPathNodes finite;
    finite.reserve(nodes.size());
    for (const SVxBezierPoint& node : nodes) {
        if (nodeIsFinite(node))
            finite.push_back(node);
    }
    if (finite.empty())
        return nullptr;
    CVxRefPtr<CVxGraphicsPath> path(new CVxGraphicsPath);
    bool started = false;
    const auto add = [&](const CVxPointF& point) {
        if (started)
            path->lineTo(point);
        else
            path->moveTo(point);
        started = true;
    };
    for (std::size_t k = 0; k < finite.size(); ++k) {
        const SVxBezierPoint& from = finite[k];
        const SVxBezierPoint& to = finite[(k + 1) % finite.size()];
        const std::array<CVxPointF, 4> p { CVxPointF { from.endPtX, from.endPtY },
            CVxPointF { from.fwdCtlPtX, from.fwdCtlPtY }, CVxPointF { to.bwdCtlPtX, to.bwdCtlPtY },
            CVxPointF { to.endPtX, to.endPtY } };
        if (segmentIsStraight(p)) {
            add(p[0]);
            add(p[3]);
            continue;
        }
        for (int i = 0; i < kVxBezierMaskCurveSteps; ++i)
            add(bezierAt(p, float(i) / float(kVxBezierMaskCurveSteps)));
    }
    return path;
}
