#pragma once

#include "CVxString.h"
#include "SVxFxKeyframeTrack.h"

#include <cstdint>
#include <map>
#include <memory>

using VxSpeedCurvePtr = std::unique_ptr<CVxCubicBezierCurve, SVxBezierCurveDeleter>;

// A clip's speed curve: x runs along the clip's timeline time, y is the speed; the area under the
// curve is therefore proportional to the file time played. The segment areas are built when the
// record is made, so readers on engine threads never write it. Replaced as a whole by edits.
struct SVxCurvesInfo {
    VxSpeedCurvePtr curve;
    // x of each segment's first key -> the area under that segment.
    std::map<double, double> segmentAreas;
    bool valid = false;
    double xStart = 0.0;
    double xEnd = 0.0;

    // A, the area under the whole curve; 0 when invalid.
    double totalArea() const;
    // X, the curve's x extent.
    double extent() const { return xEnd - xStart; }
    double averageSpeed() const { return totalArea() / extent(); }
    double startSpeed() const;
    double endSpeed() const;
    // The area from x start to x.
    double areaTo(double x) const;
    // The offset s from x start at which areaTo(x start + s) equals area.
    double offsetForArea(double area) const;
};

// At least two keys, speeds within [0.1, 10] and handles on the right side of their keys.
bool VxIsValidSpeedCurve(CVxCubicBezierCurve* curve);
// Null when the curve is not valid, two keys share an x or a segment's area is not positive.
std::unique_ptr<SVxCurvesInfo> VxMakeCurvesInfo(VxSpeedCurvePtr curve);
// The internal form of a curve written along file time; null when it cannot be made.
VxSpeedCurvePtr VxSpeedCurveFromString(const CVxString& text);
// The string form (along file time) of a record; empty when the record cannot give one.
CVxString VxSpeedCurveToString(const SVxCurvesInfo& info);
// The speed percent changes that make a clip's audio follow the curve, at clip-relative timeline
// times over a clip of the given length.
std::map<std::int64_t, double> VxBuildTempoKeyframes(const SVxCurvesInfo& info, std::int64_t length);
