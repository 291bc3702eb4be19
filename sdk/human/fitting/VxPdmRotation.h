#pragma once

#include "CVxFloatMatrix.h"

#include <array>

// Rotations of the fit: R = Rx(a0) * Ry(a1) * Rz(a2), angles in radians, Rz applied first.

// Row by row, without a matrix to allocate.
using SVxRotationRows = std::array<std::array<float, 3>, 3>;
SVxRotationRows rotationRowsFromEuler(const std::array<float, 3>& angles);
// A 3 x 3 single-channel matrix.
CVxFloatMatrix rotationFromEuler(const std::array<float, 3>& angles);
// Through a unit quaternion; w is kept at least 0.001.
std::array<float, 3> eulerFromRotation(const SVxRotationRows& r);
// a x b with VxMatMultiply's sums for 3 x 3 matrices, without a matrix to allocate.
SVxRotationRows multiplyRotationRows(const SVxRotationRows& a, const SVxRotationRows& b);
// The rotation closest to a 3 x 3 matrix, through its SVD.
SVxRotationRows nearestRotation(const SVxRotationRows& m);
