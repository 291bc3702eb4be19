#pragma once

#include <array>

// The weights of the fast blur's input (level 0) and its five half-sized levels for a scaled radius
// t (0 to 64): triangles of half-width 0.5 on centres 0.2 apart, slid by 1.2 sqrt(t / 64) - 0.2,
// summing to 1. At most five are above 0.
std::array<float, 6> VxFastBlurLevelWeights(float t);
