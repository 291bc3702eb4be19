#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Times computed from a speed: floor(x + 0.5), held to the range of a time. A long still slowed
// down (its trim out reaches the largest time) would not fit otherwise; a NaN is no time.
inline std::int64_t VxProjRoundTime(double x)
{
    constexpr double kBeyond = 9223372036854775808.0; // 2^63, the first value past the range
    const double rounded = std::floor(x + 0.5);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= kBeyond)
        return std::numeric_limits<std::int64_t>::max();
    if (rounded < -kBeyond)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(rounded);
}
