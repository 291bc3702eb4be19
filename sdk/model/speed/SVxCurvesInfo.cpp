#include "SVxCurvesInfo.h"

#include "VxSpeedCurveSegments_p.h"

#include <algorithm>
#include <cmath>

namespace {

// The segment parameter at which the segment's x equals x; the first root, 0 when there is none.
double parameterAt(const SVxCubicCoords& X, double x)
{
    double roots[3];
    const int count = VxSolveBezierForX(X, x, roots);
    if (count <= 0)
        return 0.0;
    return roots[0];
}

double partialArea(const SVxSpeedSegment& segment, double x)
{
    const double t = parameterAt(segment.x(), x);
    if (std::fabs(t - 1.0) < 1e-8)
        return segment.area();
    return VxBezierArea(segment.x(), segment.y(), t);
}

// Within one segment, the normalised position n in [0, 10] whose area (in the same units) is
// target: the segment's x is rescaled so that it spans 0 to 10, then bisected.
double positionForArea(const SVxSpeedSegment& segment, double width, double target)
{
    const SVxCubicCoords X = segment.x();
    const double base = segment.from.point.x;
    const SVxCubicCoords normalised { 0.0, (X.p1 - base) / width, (X.p2 - base) / width, (X.p3 - base) / width };
    const SVxCubicCoords Y = segment.y();
    double lower = 0.0;
    double upper = 10.0;
    double n = 5.0;
    for (int step = 0; step < 5000; ++step) {
        const double g = VxBezierArea(normalised, Y, parameterAt(normalised, n)) - target;
        if (std::fabs(g) < 1e-5)
            return n;
        if (g < 0)
            lower = n;
        else
            upper = n;
        const double next = (lower + upper) / 2;
        if (std::fabs(next - n) < 1e-5)
            return next;
        n = next;
    }
    return n;
}

} // namespace

double SVxCurvesInfo::totalArea() const
{
    if (!valid)
        return 0.0;
    double sum = 0.0;
    for (const auto& entry : segmentAreas)
        sum += entry.second;
    return sum;
}

double SVxCurvesInfo::startSpeed() const
{
    SVxCurveKeyData data;
    VxBezierCurveKeyData(curve.get(), VxBezierCurveFirstKey(curve.get()), &data);
    return data.point.y;
}

double SVxCurvesInfo::endSpeed() const
{
    SVxCurveKeyData data;
    VxBezierCurveKeyData(curve.get(), VxBezierCurveLastKey(curve.get()), &data);
    return data.point.y;
}

double SVxCurvesInfo::areaTo(double x) const
{
    double sum = 0.0;
    for (const SVxSpeedSegment& segment : VxSpeedCurveSegments(curve.get())) {
        if (segment.to.point.x <= x) {
            sum += segmentAreas.at(segment.from.point.x);
            continue;
        }
        if (segment.from.point.x < x)
            sum += partialArea(segment, x);
        break;
    }
    return sum;
}

double SVxCurvesInfo::offsetForArea(double area) const
{
    const std::vector<SVxSpeedSegment> segments = VxSpeedCurveSegments(curve.get());
    std::size_t index = 0;
    for (; index + 1 < segments.size(); ++index) {
        const double whole = segmentAreas.at(segments[index].from.point.x);
        if (area < whole)
            break;
        area -= whole;
    }
    const SVxSpeedSegment& segment = segments[index];
    const double width = (segment.to.point.x - segment.from.point.x) / 10.0;
    const double n = positionForArea(segment, width, area / width);
    return segment.from.point.x + n * width - xStart;
}

bool VxIsValidSpeedCurve(CVxCubicBezierCurve* curve)
{
    const std::vector<SVxCurveKeyData> keys = VxSpeedCurveKeys(curve);
    if (keys.size() < 2)
        return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SVxCurveKeyData& key = keys[i];
        if (!(key.point.y >= 0.1 && key.point.y <= 10))
            return false;
        if (key.point.x < key.effectiveLeft.x || key.point.x > key.effectiveRight.x)
            return false;
        if (i > 0 && keys[i - 1].effectiveRight.x > key.effectiveLeft.x)
            return false;
    }
    return true;
}

std::unique_ptr<SVxCurvesInfo> VxMakeCurvesInfo(VxSpeedCurvePtr curve)
{
    if (!curve || !VxIsValidSpeedCurve(curve.get()))
        return nullptr;
    auto info = std::make_unique<SVxCurvesInfo>();
    for (const SVxSpeedSegment& segment : VxSpeedCurveSegments(curve.get())) {
        if (!info->segmentAreas.emplace(segment.from.point.x, segment.area()).second)
            return nullptr;
        if (segment.to.point.x == segment.from.point.x)
            return nullptr;
        // Handles far beyond their keys bend x back on itself: such a segment plays backwards.
        if (!(segment.area() > 0.0))
            return nullptr;
    }
    SVxCurveKeyData first;
    SVxCurveKeyData last;
    VxBezierCurveKeyData(curve.get(), VxBezierCurveFirstKey(curve.get()), &first);
    VxBezierCurveKeyData(curve.get(), VxBezierCurveLastKey(curve.get()), &last);
    info->xStart = first.point.x;
    info->xEnd = last.point.x;
    info->curve = std::move(curve);
    info->valid = true;
    // Coordinates near the limits of a double overflow the areas; the maps would turn them into
    // times that no integer holds.
    if (!std::isfinite(info->totalArea()) || !std::isfinite(info->extent()))
        return nullptr;
    return info;
}
