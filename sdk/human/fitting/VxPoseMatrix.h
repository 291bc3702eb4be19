#pragma once

#include "CVxMatrix4x4.h"

#include <array>

// A fitted pose (tx, ty, tz, then rotations about x, y, z in radians) as a matrix: translated,
// then rotated about x, y and z in turn; a rotation below 0.01 degrees is left out.
CVxMatrix4x4 VxPoseMatrix(const std::array<float, 6>& pose);
// The same rotations without the translation.
CVxMatrix4x4 VxPoseRotationMatrix(const std::array<float, 6>& pose);
