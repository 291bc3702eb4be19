#pragma once

#include "SVxStoryboardKeys.h"

class CVxEasingCurve;
class CVxStoryboardEasingCurves;

// The shapes of a segment between two float keys.

// Progress in [0, 1] through the shared easing curve of the code (1-40), set to the
// key's period, amplitude and overshoot first, so that keys sharing one curve each see their own.
double ShapeProgress(CVxStoryboardEasingCurves& curves, int code, const SVxStoryboardFloatKey& key, double progress);
// The shared curve of an easing code that reads no key's shape, which ShapeProgress would use as it
// is; null for linear, the shaped curves and codes without a curve.
const CVxEasingCurve* UnshapedEasingCurve(CVxStoryboardEasingCurves& curves, int code);

// The cubic Bezier from (previousTime, previousValue) through the previous key's forward control
// point and the next key's backward one to (nextTime, nextValue), read at time x (clamped into the
// segment). Where the time curve never reaches x, the value of the end nearer in time (the later
// one on a tie).
double EvaluateBezierSegment(const SVxStoryboardFloatKey& previous, double previousTime, double previousValue,
    const SVxStoryboardFloatKey& next, double nextTime, double nextValue, double x);
