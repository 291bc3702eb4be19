#pragma once

#include "SVxWarpControlPoint.h"

#include <cstdint>
#include <vector>

// One built-in point of the specific warp: the variant of its warp it belongs to, and the point,
// whose warpType is the warp's bit value.
struct SVxSpecificWarpBuiltin {
    std::int32_t variant;
    SVxWarpControlPoint point;
};

// The 107 built-in points, grouped by warp and variant in the order they are loaded.
const std::vector<SVxSpecificWarpBuiltin>& VxSpecificWarpBuiltins();
