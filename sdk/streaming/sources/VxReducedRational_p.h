#pragma once

#include "SVxRational.h"

#include <cstdint>
#include <numeric>

// The fraction num / den in lowest terms; false when both are 0 or the reduced terms do not fit.
inline bool VxReducedRational(std::int64_t num, std::int64_t den, SVxRational* out)
{
    const std::int64_t divisor = std::gcd(num, den);
    if (divisor == 0)
        return false;
    num /= divisor;
    den /= divisor;
    if (num > INT32_MAX || den > INT32_MAX || num < INT32_MIN || den < INT32_MIN)
        return false;
    *out = { std::int32_t(num), std::int32_t(den) };
    return true;
}
