#include "VxStoryboardCurves.h"

#include "CVxStoryboardEasingCurves.h"
#include "VxBezierSegment.h"

#include <algorithm>
#include <cmath>

namespace {

// The code of inElastic, the first of the curves that read a key's period, amplitude and overshoot.
constexpr int kShapedCurveFirstCode = 29;

} // namespace

double ShapeProgress(CVxStoryboardEasingCurves& curves, int code, const SVxStoryboardFloatKey& key, double progress)
{
    CVxEasingCurve* curve = curves.EasingCurve(code);
    if (!curve)
        return progress;
    // Only the elastic, back and bounce curves read the shape; the others need not be told it.
    if (code >= kShapedCurveFirstCode) {
        curve->setPeriod(float(key.period));
        curve->setAmplitude(float(key.amplitude));
        curve->setOvershoot(float(key.overshoot));
    }
    return double(curve->valueAt(float(progress)));
}

const CVxEasingCurve* UnshapedEasingCurve(CVxStoryboardEasingCurves& curves, int code)
{
    if (code <= VxStoryboardCurveLinear || code >= kShapedCurveFirstCode)
        return nullptr;
    return curves.EasingCurve(code);
}

double EvaluateBezierSegment(const SVxStoryboardFloatKey& previous, double previousTime, double previousValue,
    const SVxStoryboardFloatKey& next, double nextTime, double nextValue, double x)
{
    x = std::min(std::max(x, previousTime), nextTime);
    const SVxCubicCoords times { previousTime, previous.forwardTime, next.backwardTime, nextTime };
    double roots[3];
    // A time curve that is constant (-1) reaches no single point either.
    if (VxSolveBezierForX(times, x, roots) <= 0)
        return std::fabs(nextTime - x) <= std::fabs(x - previousTime) ? nextValue : previousValue;
    return VxBezierValue({ previousValue, previous.forwardValue, next.backwardValue, nextValue }, roots[0]);
}
