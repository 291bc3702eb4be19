#pragma once

#include <cmath>
#include <cstdint>

// Times computed from a speed: floor(x + 0.5).
inline std::int64_t VxProjRoundTime(double x)
{
    return std::int64_t(std::floor(x + 0.5));
}
