#pragma once

#include "CVxAppFxInstance.h"

#include <cstdint>

// The transform parameters of captions and stickers: read and written as keyframes at a keyframe
// time of 0 or more, as static values at a negative time. Values in a canvas unit cross the
// interface multiplied by the owner's scale (unitScale); the others pass with unitScale 1.

bool VxHasKeyframes(const CVxAppFxInstance& effect, const char* name);
// The keyframed value when time >= 0 and the parameter has keyframes, else the static one.
float VxGetKeyframedFloat(const CVxAppFxInstance& effect, const char* name, std::int64_t time);
// A keyframe at time >= 0 (added or replaced), else the static value.
void VxSetKeyframedFloat(CVxAppFxInstance& effect, const char* name, float value, std::int64_t time);

// The control points of the keyframe at time, their values times unitScale; false at a negative
// time or without keyframes.
bool VxGetKeyframeControlPoint(const CVxAppFxInstance& effect, const CVxByteArray& name, std::int64_t time,
    double unitScale, double backward[2], double forward[2]);
// Values divided by unitScale; false at a negative time.
bool VxSetKeyframeControlPoint(CVxAppFxInstance& effect, const CVxByteArray& name, std::int64_t time,
    double unitScale, const double backward[2], const double forward[2]);
