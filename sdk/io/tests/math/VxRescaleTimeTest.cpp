#include "VxRescaleTime.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/mathematics.h>
}

#include <limits>
#include <random>

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(VxRescaleTime, RoundsHalvesAwayFromZero)
{
    const SVxRational micro { 1, 1000000 };
    const SVxRational frames { 1, 25 };
    EXPECT_EQ(VxRescaleTime(1, micro, frames), 0);
    EXPECT_EQ(VxRescaleTime(20000, micro, frames), 1);
    EXPECT_EQ(VxRescaleTime(-20000, micro, frames), -1);
    EXPECT_EQ(VxRescaleTime(19999, micro, frames), 0);
    EXPECT_EQ(VxRescaleTime(1, { 1, 2 }, { 1, 1 }), 1);
    EXPECT_EQ(VxRescaleTime(-1, { 1, 2 }, { 1, 1 }), -1);
    EXPECT_EQ(VxRescaleTime(1001, { 1001, 30000 }, { 1, 90000 }), 3006003);
}

TEST(VxRescaleTime, UndefinedArgumentsAndOverflowGiveNoTime)
{
    EXPECT_EQ(VxMulDivRound(5, 1, 0), kMin);
    EXPECT_EQ(VxMulDivRound(5, -1, 3), kMin);
    EXPECT_EQ(VxRescaleTime(5, { 1, 25 }, { 0, 1 }), kMin);
    EXPECT_EQ(VxMulDivRound(kMax, 3, 2), kMin);
    EXPECT_EQ(VxMulDivRound(kMax, 3000000000LL, 2), kMin);
    EXPECT_EQ(VxMulDivRound(-kMax, 3000000000LL, 2), kMin);
    EXPECT_EQ(VxMulDivRound(kMin, 1, 1), -kMax);
}

std::int64_t reference(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return av_rescale_rnd(a, b, c, AV_ROUND_NEAR_INF);
}

// libavutil's long division is exact only while the unsigned quotient fits in 64 bits; beyond that
// both sides answer "no time" up to 2^64 and libavutil gives garbage past it.
bool quotientFitsIn64Bits(std::int64_t a, std::int64_t b, std::int64_t c)
{
    using Uint128 = unsigned __int128;
    const Uint128 magnitude = a < 0 ? Uint128(0) - Uint128(a) : Uint128(a);
    const Uint128 quotient = (magnitude * std::uint64_t(b) + std::uint64_t(c / 2)) / std::uint64_t(c);
    return quotient <= std::numeric_limits<std::uint64_t>::max();
}

// A value of about the given number of bits, either sign.
std::int64_t randomValue(std::mt19937_64& random, int bits, bool allowNegative)
{
    const std::uint64_t raw = random() >> (64 - bits);
    const std::int64_t value = std::int64_t(raw >> 1);
    return allowNegative && (random() & 1) ? -value : value;
}

TEST(VxRescaleTime, AgreesWithLibavutilOnRandomInputs)
{
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 200000; ++i) {
        const int aBits = 1 + int(random() % 64);
        const int bBits = 1 + int(random() % 63);
        const int cBits = 1 + int(random() % 63);
        const std::int64_t a = randomValue(random, aBits, true);
        const std::int64_t b = randomValue(random, bBits, false);
        std::int64_t c = randomValue(random, cBits, false);
        if (c == 0)
            c = 1;
        if (!quotientFitsIn64Bits(a, b, c))
            continue;
        ASSERT_EQ(VxMulDivRound(a, b, c), reference(a, b, c)) << a << " * " << b << " / " << c;
    }
}

TEST(VxRescaleTime, AgreesWithLibavutilOnTimeBases)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> part(1, std::numeric_limits<int>::max());
    std::uniform_int_distribution<std::int64_t> time(-(std::int64_t(1) << 40), std::int64_t(1) << 40);
    for (int i = 0; i < 100000; ++i) {
        const SVxRational from { part(random), part(random) };
        const SVxRational to { part(random), part(random) };
        const std::int64_t value = time(random);
        const AVRational avFrom { from.num, from.den };
        const AVRational avTo { to.num, to.den };
        const std::int64_t expected = av_rescale_q_rnd(value, avFrom, avTo, AV_ROUND_NEAR_INF);
        if (!quotientFitsIn64Bits(value, std::int64_t(from.num) * to.den, std::int64_t(from.den) * to.num))
            continue;
        ASSERT_EQ(VxRescaleTime(value, from, to), expected)
            << value << " " << from.num << "/" << from.den << " -> " << to.num << "/" << to.den;
    }
}

} // namespace
