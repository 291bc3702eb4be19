/*
 * Compares the matrix kernels with plain nested loops that spell out the memory layout of sources,
 * weights and destinations. It covers float products over groups of four lanes, int8 tiles with
 * bias and scaling, and element-wise operations on strided rows. The strides are wider than the
 * rows, and some tests also check that the gaps keep their fill value. The suite runs on the
 * portable tables and restores the default choice at the end.
 */
#include "CMnKernels.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The table pointer is read anew for each test, because googletest constructs a fixture object per
// test, after the suite setup has run.
class SMnMatrixKernelsTest : public testing::Test {
protected:
    // The portable entries, which define what each entry computes; the SSE tests compare with them.
    static void SetUpTestSuite() { CMnKernels::initTables(CMnKernels::EMnKernelSet::Portable); }
    static void TearDownTestSuite() { CMnKernels::initTables(); }
    const SMnMatrixKernels& k = *CMnKernels::matrixTable();
};

TEST_F(SMnMatrixKernelsTest, C4ProductsSumOverInputGroupsAndLanes)
{
    const std::size_t srcUnits = 3;
    const std::size_t dstUnits = 2;
    const std::size_t extra = 4;
    // Each output unit owns a 4 x 4 block per input group, followed by extra floats that the
    // kernel must skip: 16 * 3 + 4 = 52 floats per unit here.
    const std::vector<float> weight = seededFloats(dstUnits * (16 * srcUnits + extra), 11);
    for (std::size_t width : { 1, 3, 8 }) {
        const std::vector<float> src = seededFloats(srcUnits * width * 4, static_cast<unsigned>(width));
        // The row is one unit shorter than the stride, which leaves four floats that still hold
        // the fill value if the kernel keeps to its width.
        const std::size_t dstStride = width * 4 + 4;
        std::vector<float> dst(dstUnits * dstStride, -5.0f);
        // Widths 8 and 1 have entries of their own, which take no width argument; other widths are
        // passed to the general entry.
        if (width == 8)
            k.gemmC4Width8(dst.data(), src.data(), weight.data(), srcUnits, dstStride, dstUnits, extra);
        else if (width == 1)
            k.gemmC4Width1(dst.data(), src.data(), weight.data(), srcUnits, dstStride, dstUnits, extra);
        else
            k.gemmC4(dst.data(), src.data(), weight.data(), srcUnits, dstStride, dstUnits, width, extra);
        for (std::size_t o = 0; o < dstUnits; ++o) {
            for (std::size_t x = 0; x < width; ++x) {
                for (std::size_t m = 0; m < 4; ++m) {
                    double sum = 0.0;
                    for (std::size_t d = 0; d < srcUnits; ++d) {
                        // Within a block, the input lane selects the row and the output lane the
                        // column. For o = 1, d = 2, n = 3 and m = 1 the weight index is 52 + 32 +
                        // 12 + 1 = 97.
                        for (std::size_t n = 0; n < 4; ++n)
                            sum += static_cast<double>(src[d * width * 4 + 4 * x + n])
                                * weight[o * (16 * srcUnits + extra) + 16 * d + 4 * n + m];
                    }
                    EXPECT_NEAR(dst[o * dstStride + 4 * x + m], sum, 1e-5) << width;
                }
            }
            EXPECT_EQ(dst[o * dstStride + width * 4], -5.0f) << "beyond the row";
        }
    }
}

TEST_F(SMnMatrixKernelsTest, Int8TilesFollowTheOutputRule)
{
    const std::size_t srcUnits = 2;
    const std::size_t dstUnits = 2;
    // A source unit of 64 bytes holds four points of 16 channels, and a weight unit holds 16
    // values for each of four output lanes.
    const std::vector<std::int8_t> src = seededInt8(srcUnits * 64, 12);
    const std::vector<std::int8_t> weight = seededInt8(dstUnits * srcUnits * 64, 13);
    const std::int32_t bias[8] = { 1, -2, 3, -4, 500, -600, 0, 9 };
    const float scales[8] = { 0.001f, 0.002f, 0.003f, 0.004f, 0.0005f, 0.01f, 0.1f, 0.0001f };
    const std::size_t dstStride = 20;
    std::vector<std::int8_t> dst(dstUnits * dstStride, 99);
    k.gemmInt8Tile(dst.data(), src.data(), weight.data(), bias, scales, srcUnits, dstStride, dstUnits);
    for (std::size_t o = 0; o < dstUnits; ++o) {
        for (std::size_t p = 0; p < 4; ++p) {
            for (std::size_t m = 0; m < 4; ++m) {
                // The integer sum cannot overflow: 32 products of int8 values stay within 524288.
                // That is also below 2^24, so the conversion to float further down is exact.
                std::int32_t accumulator = bias[4 * o + m];
                for (std::size_t u = 0; u < srcUnits; ++u) {
                    // The weights run by output unit, source unit, output lane and channel. For o
                    // = 1, u = 1, m = 2 and c = 5 the index is 128 + 64 + 32 + 5 = 229.
                    for (std::size_t c = 0; c < 16; ++c)
                        accumulator += src[u * 64 + p * 16 + c] * weight[o * 64 * srcUnits + u * 64 + m * 16 + c];
                }
                // The scaling is done in float and only the rounding in double, so a product close
                // to a half is judged by its single-precision value.
                const double value = static_cast<double>(static_cast<float>(accumulator) * scales[4 * o + m]);
                const double clamped = std::clamp(value, -127.0, 127.0);
                EXPECT_EQ(dst[o * dstStride + 4 * p + m], std::copysign(std::trunc(std::fabs(clamped) + 0.5), clamped));
            }
        }
    }
}

TEST_F(SMnMatrixKernelsTest, ElementWiseCombinationsCoverEveryColumn)
{
    using Entry
        = void (*)(float*, const float*, const float*, std::size_t, std::size_t, std::size_t, std::size_t, std::size_t);
    // Each case pairs an entry for any width with its counterpart for whole units of four, and
    // with the scalar operation that both must match.
    struct SCase {
        Entry any;
        Entry c4;
        std::function<float(float, float)> operation;
    } cases[] = {
        { k.matrixAdd, k.matrixAddC4, std::plus<float>() },
        { k.matrixSub, k.matrixSubC4, std::minus<float>() },
        { k.matrixMax, k.matrixMaxC4, [](float x, float y) { return std::max(x, y); } },
        { k.matrixProd, k.matrixProdC4, std::multiplies<float>() },
    };
    const std::size_t height = 3;
    // Three different strides make a mix-up between the operands or the output visible from the
    // second row on.
    const std::size_t aStride = 13;
    const std::size_t bStride = 14;
    const std::size_t cStride = 15;
    const std::vector<float> a = seededFloats(height * aStride, 14);
    const std::vector<float> b = seededFloats(height * bStride, 15);
    for (const SCase& c : cases) {
        for (std::size_t width : { 1, 4, 6, 9, 12 }) {
            std::vector<float> out(height * cStride, -3.0f);
            c.any(out.data(), a.data(), b.data(), width, cStride, aStride, bStride, height);
            for (std::size_t y = 0; y < height; ++y) {
                // The loop runs over the whole stride rather than the width, so it also checks
                // that the columns past the width are untouched.
                for (std::size_t x = 0; x < cStride; ++x) {
                    const float expected = x < width ? c.operation(a[y * aStride + x], b[y * bStride + x]) : -3.0f;
                    EXPECT_EQ(out[y * cStride + x], expected) << width << " " << y << " " << x;
                }
            }
            // The C4 entry counts its width in units of four, so only widths 4 and 12 go on to the
            // comparison.
            if (width % 4 != 0)
                continue;
            std::vector<float> units(height * cStride, -3.0f);
            c.c4(units.data(), a.data(), b.data(), width / 4, cStride, aStride, bStride, height);
            // Whole buffers are compared, which includes the gaps between rows.
            EXPECT_EQ(units, out);
        }
    }
}

} // namespace
