#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxStoryboardExpression.h"
#include "EVxStoryboardCurveMode.h"

#include <memory>

// The keyframes of an animation. A key's curve mode shapes the segment that starts at it; control
// points are absolute (time, value) coordinates and matter in Bezier mode. Times are the owner's
// local milliseconds.

// A float key: a number already clamped into its parameter's range, or an expression evaluated at
// every use (its stored number is then 0).
struct SVxStoryboardFloatKey {
    double value = 0;
    std::unique_ptr<CVxStoryboardExpression> expression;
    int curveMode = VxStoryboardCurveLinear;
    double forwardTime = 0;
    double forwardValue = 0;
    double backwardTime = 0;
    double backwardValue = 0;
    double period = 0.5;
    double amplitude = 1;
    double overshoot = 1.7;
};

// A key of an arbitrary parameter: structured values in place of numbers, one count each.
struct SVxStoryboardArbitraryKey {
    int curveMode = VxStoryboardCurveLinear;
    CVxRefPtr<CVxFxArbitraryData> value;
    double forwardTime = 0;
    CVxRefPtr<CVxFxArbitraryData> forwardValue;
    double backwardTime = 0;
    CVxRefPtr<CVxFxArbitraryData> backwardValue;
    double period = 0.5;
    double amplitude = 1;
    double overshoot = 1.7;
};

// What a structured value implements to interpolate itself between two whole keys (with their
// control points and curve modes). A value without it, or answering false, is blended from the
// earlier key's object toward the later one's instead.
class IVxStoryboardKeyInterpolation {
public:
    virtual bool InterpolateKeys(double time, double previousTime, const SVxStoryboardArbitraryKey& previous,
        double nextTime, const SVxStoryboardArbitraryKey& next, CVxRefPtr<CVxFxArbitraryData>* out)
        = 0;

protected:
    ~IVxStoryboardKeyInterpolation() = default;
};
