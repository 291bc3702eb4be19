#pragma once

#include <array>

// The inverse of a 3 x 3 matrix given row by row, also row by row; the identity where the
// determinant is at most 0.00001 in magnitude.
std::array<float, 9> VxInverse3x3OrIdentity(const std::array<float, 9>& m);
