#include "VxRescaleTime.h"

#include <limits>

namespace {

constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// a >= 0, b >= 0, c > 0.
std::int64_t mulDivRoundNonNegative(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t r = c / 2;
    if (b <= kInt32Max && c <= kInt32Max) {
        if (a <= kInt32Max)
            return (a * b + r) / c;
        // Split a so that no product leaves 64 bits unless the result does.
        const std::int64_t whole = a / c;
        const std::int64_t part = (a % c * b + r) / c;
        if (b != 0 && whole > (kMax - part) / b)
            return kNoTime;
        return whole * b + part;
    }
    using Uint128 = unsigned __int128;
    const Uint128 quotient = (Uint128(std::uint64_t(a)) * std::uint64_t(b) + std::uint64_t(r)) / std::uint64_t(c);
    if (quotient > Uint128(kMax))
        return kNoTime;
    return std::int64_t(quotient);
}

} // namespace

std::int64_t VxMulDivRound(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c <= 0 || b < 0)
        return kNoTime;
    if (a >= 0)
        return mulDivRoundNonNegative(a, b, c);
    const std::int64_t result = mulDivRoundNonNegative(a == kNoTime ? kMax : -a, b, c);
    return result == kNoTime ? kNoTime : -result;
}

std::int64_t VxRescaleTime(std::int64_t value, const SVxRational& from, const SVxRational& to)
{
    return VxMulDivRound(value, std::int64_t(from.num) * to.den, std::int64_t(from.den) * to.num);
}
