#pragma once

#include "CVxFloatMatrix.h"

#include <array>

// What the fit of one face carries from frame to frame: the pose and the mode parameters. The
// rotation is R = Rx(a0) * Ry(a1) * Rz(a2), in radians; the translation in model units.
struct SVxPdmFaceState {
    std::array<float, 3> rotation {};
    std::array<float, 3> translation {};
    CVxFloatMatrix params; // K x 1, empty until initialised
    bool initialized = false;
};
