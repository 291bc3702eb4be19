#pragma once

#include "CVxCubicBezierCurve.h"
#include "VxBezierSegment.h"

#include <vector>

// One segment of a speed curve between two neighbouring keys, as the time maps read it.
struct SVxSpeedSegment {
    SVxCurveKeyData from;
    SVxCurveKeyData to;

    SVxCubicCoords x() const { return { from.point.x, from.effectiveRight.x, to.effectiveLeft.x, to.point.x }; }
    SVxCubicCoords y() const { return { from.point.y, from.effectiveRight.y, to.effectiveLeft.y, to.point.y }; }
    double area() const { return VxBezierArea(x(), y(), 1.0); }
};

std::vector<SVxCurveKeyData> VxSpeedCurveKeys(CVxCubicBezierCurve* curve);
std::vector<SVxSpeedSegment> VxSpeedCurveSegments(CVxCubicBezierCurve* curve);
