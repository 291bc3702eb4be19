#pragma once

#include <cstdint>

// How a mask is combined with the masks before it, r from the new mask a0 and the masks so far a1.
enum EVxMaskBlendMode : std::int32_t {
    VxMaskBlendNone = -1, // a1
    VxMaskBlendAdd = 0, // a0 + a1 (1 - a0)
    VxMaskBlendSubtract = 1, // a1 (1 - a0)
    VxMaskBlendIntersection = 2, // a0 a1
    VxMaskBlendLighten = 3, // max(a0, a1)
    VxMaskBlendDarken = 4, // min(a0, a1)
    VxMaskBlendDifference = 5, // |a0 - a1|
};

// The name of a mode, as its blend program is named; null for a number outside -1 .. 5.
const char* VxMaskBlendModeName(std::int32_t mode);
