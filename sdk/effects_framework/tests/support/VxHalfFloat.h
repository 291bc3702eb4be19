/*
 * Turns half-float bits into a float, treating subnormals, infinities and NaN apart from normal
 * values.
 */
#pragma once

#include <cmath>
#include <cstdint>

// An IEEE half-precision value, as RGBA16F textures download.
inline float VxHalfToFloat(std::uint16_t half)
{
    const float sign = (half & 0x8000) ? -1.0f : 1.0f;
    const int exponent = (half >> 10) & 0x1f;
    const int mantissa = half & 0x3ff;
    // Subnormals have no implicit leading 1 and count steps of 2^-24.
    if (exponent == 0)
        return sign * float(mantissa) / 16777216.0f;
    if (exponent == 31)
        return mantissa == 0 ? sign * INFINITY : NAN;
    return sign * std::ldexp(1.0f + float(mantissa) / 1024.0f, exponent - 15);
}
