#include "SVxCurvesInfo.h"

#include "VxParseControlPointString.h"
#include "VxSpeedCurveSegments_p.h"

#include <vector>

namespace {

// Each segment's x is rescaled on its own, by an affine map that starts where the previous segment
// ended, so speeds and the shape inside the segment are kept. factor(j) gives the segment's v: an x
// offset d from its first key becomes d / v.
template <typename Factor>
std::vector<SVxCurveKeyData> rescaledKeys(const std::vector<SVxSpeedSegment>& segments, Factor factor)
{
    std::vector<SVxCurveKeyData> keys(segments.size() + 1);
    double u = segments.front().from.point.x;
    keys.front() = segments.front().from;
    keys.front().left = keys.front().point;
    for (std::size_t j = 0; j < segments.size(); ++j) {
        const SVxSpeedSegment& segment = segments[j];
        const double v = factor(j);
        const double base = segment.from.point.x;
        const auto map = [&](SVxCurvePoint p) { return SVxCurvePoint { u + (p.x - base) / v, p.y }; };
        keys[j].point = map(segment.from.point);
        keys[j].right = map(segment.from.right);
        keys[j + 1].point = map(segment.to.point);
        keys[j + 1].left = map(segment.to.left);
        keys[j + 1].right = keys[j + 1].point;
        u = keys[j + 1].point.x;
    }
    return keys;
}

// A speed below zero anywhere, even between keys whose own speeds are allowed, would map timeline
// time backwards through the file; what is not a number is refused with it.
bool playsForwards(const std::vector<SVxSpeedSegment>& segments)
{
    for (const SVxSpeedSegment& segment : segments) {
        const SVxCubicCoords y = segment.y();
        double lowest = 0.0;
        double highest = 0.0;
        VxBezierExtent(y.p0, y.p1, y.p2, y.p3, lowest, highest);
        if (!(lowest >= 0.0) || !(segment.area() > 0.0))
            return false;
    }
    return true;
}

VxSpeedCurvePtr curveOf(const std::vector<SVxCurveKeyData>& keys)
{
    VxSpeedCurvePtr curve(VxBezierCurveCreate());
    if (!curve)
        return nullptr;
    for (const SVxCurveKeyData& key : keys) {
        if (!VxBezierCurveAddKey(curve.get(), &key.point, &key.left, &key.right))
            return nullptr;
    }
    return curve;
}

// In the C locale's form whatever the process's: the text is stored in drafts.
void appendPoint(CVxString& text, const SVxCurvePoint& point)
{
    text += CVxString::fromLatin1("(") + CVxString::number(point.x, 'f', 10) + CVxString::fromLatin1(",")
        + CVxString::number(point.y, 'f', 10) + CVxString::fromLatin1(")");
}

} // namespace

VxSpeedCurvePtr VxSpeedCurveFromString(const CVxString& text)
{
    std::unique_ptr<SVxCurvesInfo> written = VxMakeCurvesInfo(VxSpeedCurvePtr(VxParseControlPointString(text)));
    if (!written)
        return nullptr;
    const std::vector<SVxSpeedSegment> segments = VxSpeedCurveSegments(written->curve.get());
    const double area = written->totalArea();
    const double extent = written->extent();
    if (!playsForwards(segments) || !(extent > 0.0))
        return nullptr;
    return curveOf(rescaledKeys(segments, [&](std::size_t j) {
        const SVxSpeedSegment& segment = segments[j];
        const double width = segment.to.point.x - segment.from.point.x;
        return (segment.area() / area) * (extent / width) * (extent / 10.0);
    }));
}

CVxString VxSpeedCurveToString(const SVxCurvesInfo& info)
{
    const double area = info.totalArea();
    const double extent = info.extent();
    if (!info.valid || area == 0.0 || extent == 0.0)
        return CVxString();
    const std::vector<SVxSpeedSegment> segments = VxSpeedCurveSegments(info.curve.get());
    const std::vector<SVxCurveKeyData> keys = rescaledKeys(segments, [&](std::size_t j) {
        const SVxSpeedSegment& segment = segments[j];
        return ((segment.to.point.x - segment.from.point.x) / extent) / (segment.area() / area);
    });
    CVxString text;
    for (const SVxCurveKeyData& key : keys) {
        appendPoint(text, key.point);
        appendPoint(text, key.left);
        appendPoint(text, key.right);
    }
    return text;
}
