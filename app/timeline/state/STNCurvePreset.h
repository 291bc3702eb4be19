#pragma once

#include <QPointF>

// One easing preset between two keyframes: the Bezier handles of its curve. A missing preset is all
// zeros.
struct STNCurvePreset {
    int type = 0;
    QPointF frontControlPoint;
    QPointF backControlPoint;
};
