#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "VxTruncateToInt32.h"

// |a - b| x 100000 <= min(|a|, |b|): two zeros are equal.
inline bool VxFuzzyEqual(float a, float b)
{
    return std::fabs(a - b) * 100000.0f <= std::fmin(std::fabs(a), std::fabs(b));
}
