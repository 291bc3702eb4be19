#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Whether the sub-feature bits may stay with a model type: 0x2 only with the face model alone,
// 0x400 only with the hand model alone.
bool VxIsSubFeatureAllowed(std::uint64_t type, std::uint64_t subBits);

// The centroid and per-axis standard deviation of x, y, z triples; masked, over the eye, brow
// and nose points of the 106-point layout only (43 to 63 and 72 to 83).
void VxMeanAndSpread(
    std::array<float, 3>& centroid, std::array<float, 3>& spread, const std::vector<float>& points, bool masked);
