#pragma once

#include "CVxFloatArray.h"

#include <cstdint>

// Curve modes of an animation key.
enum EVxFxCurveMode : std::int32_t {
    VxFxCurveLinear = 0,
    VxFxCurveBezier = 41,
};

// One animation key of a float-array value: its mode, its value and, in Bezier mode, the backward
// and forward control points (a time and a value each). Plain value.
struct SVxFxCurveKey {
    std::int32_t curveMode = VxFxCurveLinear;
    CVxRefPtr<CVxFloatArray> value;
    double backwardTime = 0.0;
    CVxRefPtr<CVxFloatArray> backwardValue;
    double forwardTime = 0.0;
    CVxRefPtr<CVxFloatArray> forwardValue;
};
