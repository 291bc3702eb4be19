#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation towards zero held to the 32-bit range, NaN giving 0: for numbers computed from outside
// text, which may be anything.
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
