#pragma once

#include "CVxCubicBezierCurve.h"
#include "SVxAppFxParamDef.h"

#include <cstdint>
#include <map>
#include <memory>

// One keyframe; the flags say the user set its control points (both are set together).
struct SVxFxKeyframe {
    SVxFxParamVal value;
    std::int32_t inControlPointSet = 0;
    std::int32_t outControlPointSet = 0;
};

struct SVxBezierCurveDeleter {
    void operator()(CVxCubicBezierCurve* curve) const { VxBezierCurveDestroy(curve); }
};

// The keyframes of one parameter of one instance, and for numeric values the curve through them.
// Guarded by the instance's lock. Holds at least one keyframe while it is in the instance's map.
struct SVxFxKeyframeTrack {
    std::int32_t paramId = 0;
    std::map<std::int64_t, SVxFxKeyframe> keyframes;
    // Null until the first numeric keyframe or control point needs it.
    std::unique_ptr<CVxCubicBezierCurve, SVxBezierCurveDeleter> curve;
};

// The keyframe map that crosses the interface: time to value, without control-point flags.
using VxFxKeyframeMap = std::map<std::int64_t, SVxFxParamVal>;

// One keyframe as a walk in time order gives it: its value and, when the curve has a key at its
// time, that key's control points.
struct SVxKeyframeEntry {
    std::int64_t time = 0;
    SVxFxParamVal value;
    bool hasControlPoints = false;
    double backward[2] = {};
    double forward[2] = {};
};

// The value between two keyframes at time t: by type, along the curve for numbers whose control
// points the user set. Out type -1 (with a warning) for mismatched or unsupported types.
void interpolateFxParamValue(const SVxFxKeyframe& left, std::int64_t leftTime, const SVxFxKeyframe& right,
    std::int64_t rightTime, std::int64_t t, const CVxCubicBezierCurve* curve, SVxFxParamVal* out);
// The track's value at time, held flat beyond its ends; false when interpolation fails.
bool interpolateKeyframeTrack(const SVxFxKeyframeTrack& track, std::int64_t time, SVxFxParamVal* out);

// The curve point of the numeric keyframe at time, made or updated with the given control points
// (automatic ones, a third of the way to the neighbours, where the user set none).
void updateCurvePoint(SVxFxKeyframeTrack* track, std::int64_t time, SVxCurvePoint backward, SVxCurvePoint forward);
// Recomputes the automatic control points around time.
void updateNeighbourControlPoints(SVxFxKeyframeTrack* track, std::int64_t time);
