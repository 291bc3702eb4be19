#pragma once

#include "SVxRational.h"

#include <cstdint>

// a * b / c rounded to the nearest integer, halves away from zero, exact over the whole 64-bit
// range. Undefined arguments (c <= 0, b < 0) and results beyond the 64-bit range give INT64_MIN,
// the SDK's "no time"; INT64_MIN itself counts as -INT64_MAX.
std::int64_t VxMulDivRound(std::int64_t a, std::int64_t b, std::int64_t c);

// A time in units of `from` converted to units of `to`, rounded like VxMulDivRound.
std::int64_t VxRescaleTime(std::int64_t value, const SVxRational& from, const SVxRational& to);
