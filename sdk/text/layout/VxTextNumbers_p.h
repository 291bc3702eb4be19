#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation towards zero held to the 32-bit range, NaN giving 0: the sizes the text code truncates
// come from descriptions and may be anything.
inline std::int32_t VxTruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

// |a - b| x 100000 <= min(|a|, |b|): two zeros are equal.
inline bool VxFuzzyEqual(float a, float b)
{
    return std::fabs(a - b) * 100000.0f <= std::fmin(std::fabs(a), std::fabs(b));
}
