#include "VxSwapBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using SwapFunction = void (*)(std::uint8_t*, std::uint8_t*, std::size_t);

// Lengths around the lane blocks (64 and 128 bytes) and the tail's scratch (128 bytes), and a
// whole 4K RGBA row. Each range sits in a buffer of its own length, so overruns reach ASan.
void expectSwaps(SwapFunction swap)
{
    for (std::size_t length : { 0u, 1u, 15u, 63u, 64u, 65u, 127u, 128u, 129u, 200u, 255u, 256u, 257u, 1000u, 15360u }) {
        std::vector<std::uint8_t> a(length), b(length);
        for (std::size_t i = 0; i < length; ++i) {
            a[i] = std::uint8_t(i * 7 + 1);
            b[i] = std::uint8_t(i * 13 + 5);
        }
        const std::vector<std::uint8_t> oldA = a, oldB = b;
        swap(a.data(), b.data(), length);
        EXPECT_EQ(a, oldB) << length;
        EXPECT_EQ(b, oldA) << length;
    }
}

TEST(VxSwapBytesTest, Sse2VariantSwapsEveryLength)
{
    expectSwaps(VxSwapBytesSse2);
}

TEST(VxSwapBytesTest, Avx2VariantSwapsEveryLength)
{
    if (!VxProcessorHasAvx2())
        GTEST_SKIP() << "no AVX2 on this processor";
    expectSwaps(VxSwapBytesAvx2);
}

TEST(VxSwapBytesTest, ChosenVariantSwapsEveryLength)
{
    expectSwaps(VxSwapBytes);
}

} // namespace
