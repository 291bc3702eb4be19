#pragma once

// The shape of the segment that starts at a keyframe ("curveMode"): linear, the easing curves 1-40
// (in, out, inOut and outIn of Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Elastic, Back and
// Bounce, in that order) and a Bezier segment through the keys' control points.
enum EVxStoryboardCurveMode : int {
    VxStoryboardCurveLinear = 0,
    VxStoryboardCurveBezier = 41,
};

constexpr int kVxStoryboardCurveModeCount = 42;

// The name of each code as descriptions write it, by code; matched exactly.
extern const char* const kVxStoryboardCurveModeNames[kVxStoryboardCurveModeCount];
