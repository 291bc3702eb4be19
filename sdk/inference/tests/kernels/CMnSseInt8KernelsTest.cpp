/*
 * Compares the SSE int8 kernels with the portable ones and pins down the rounding and saturation
 * rules with hand-computed cases. The fixture keeps two pairs of tables, because the gemm tile
 * entry lives in the matrix table while conversions, sums, relu and depthwise entries live in the
 * int8 table. The comparisons cover many sizes, and the fixed cases keep both tables from agreeing
 * on a wrong rule. Outputs start at a marker byte so that bytes a kernel should leave alone can be
 * told apart.
 */
#include "MnKernelComparison.h"
#include "MnPortableKernels_p.h"
#include "MnSseKernels_p.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

namespace {

// Both SSE tables are built by copying the portable table and then installing over the copy; in
// the reverse order the copy would erase the SSE entries.
class CMnSseInt8KernelsTest : public testing::Test {
protected:
    CMnSseInt8KernelsTest()
    {
        fillPortableInt8Kernels(portable);
        sse = portable;
        installSseInt8Kernels(sse);
        fillPortableMatrixKernels(portableMatrix);
        sseMatrix = portableMatrix;
        installSseMatrixKernels(sseMatrix);
    }

    void expectSameBytes(std::size_t dstCount, const std::function<void(const SMnInt8Kernels&, std::int8_t*)>& call,
        const std::string& what)
    {
        // The marker 99 is the same for both tables, so a byte written by only one of them differs
        // unless it happens to be written as 99.
        expectSameOutputs(sse, portable, std::vector<std::int8_t>(dstCount, 99), call, what);
    }

    SMnInt8Kernels portable;
    SMnInt8Kernels sse;
    SMnMatrixKernels portableMatrix;
    SMnMatrixKernels sseMatrix;
};

std::vector<int> asInts(const std::int8_t* bytes, std::size_t count)
{
    // std::int8_t prints as a character; as ints, a failed comparison shows readable numbers.
    return std::vector<int>(bytes, bytes + count);
}

TEST_F(CMnSseInt8KernelsTest, ConversionsMatchThePortableEntries)
{
    const float scales[] = { 1.0f, 0.5f, 3.0f, 40.0f };
    for (std::size_t units : { 0, 1, 3, 4, 5, 9 }) {
        std::vector<float> values = seededFloats(4 * units, static_cast<unsigned>(units), -20.0f, 20.0f);
        // Turns every third value into an exact half, for example 7.3 into 7.5 and -7.3 into -6.5.
        // A lane with scale 1 then has a true rounding tie. As 3 and 4 share no factor, the ties
        // reach all four lanes once there are 3 units.
        for (std::size_t i = 0; i < values.size(); i += 3)
            values[i] = static_cast<float>(static_cast<int>(values[i])) + 0.5f;
        const CMnGuardedBuffer<float> src(values);
        // The second range is lopsided, so swapping the bounds or assuming a symmetric range
        // changes the result.
        for (const std::pair<std::int8_t, std::int8_t>& range :
            { std::pair<std::int8_t, std::int8_t>(-127, 127), std::pair<std::int8_t, std::int8_t>(-5, 100) }) {
            expectSameBytes(
                4 * units,
                [&](const SMnInt8Kernels& k, std::int8_t* dst) {
                    k.floatToInt8C4(src.data(), dst, units, scales, range.first, range.second);
                },
                describeCase("floatToInt8C4", units, static_cast<std::size_t>(range.second)));
        }
        const CMnGuardedBuffer<std::int8_t> bytes(seededInt8(4 * units, static_cast<unsigned>(units)));
        expectSameOutputs<float>(
            sse, portable, std::vector<float>(4 * units, -1.0f),
            [&](const SMnInt8Kernels& k, float* dst) { k.int8ToFloatC4(dst, bytes.data(), scales, units); },
            describeCase("int8ToFloatC4", units, 0));
        const CMnGuardedBuffer<std::int8_t> other(seededInt8(4 * units, static_cast<unsigned>(units) + 50));
        // Every lane has its own mix of scales, with lane 2 adding unscaled inputs and scaling
        // only the output, so a scale taken from the wrong lane or operand shows.
        const float scale0[] = { 0.1f, 0.7f, 1.0f, 2.5f };
        const float scale1[] = { 1.0f, 0.3f, 1.0f, 0.5f };
        const float outScale[] = { 1.0f, 2.0f, 0.5f, 1.0f };
        expectSameBytes(
            4 * units,
            [&](const SMnInt8Kernels& k, std::int8_t* dst) {
                k.addInt8C4(dst, bytes.data(), other.data(), scale0, scale1, outScale, units);
            },
            describeCase("addInt8C4", units, 0));
    }
}

TEST_F(CMnSseInt8KernelsTest, ConversionsRoundHalfAwayAndSumsTruncate)
{
    const float src[] = { 2.5f, -2.5f, 300.0f, -300.0f };
    const float one[] = { 1.0f, 1.0f, 1.0f, 1.0f };
    std::int8_t dst[4];
    // Rounding ties to even, the default SSE conversion mode, would give 2 and -2 for the first
    // two lanes.
    sse.floatToInt8C4(src, dst, 1, one, -127, 127);
    EXPECT_EQ(asInts(dst, 4), (std::vector<int> { 3, -3, 127, -127 }));
    // A value past the 32-bit range still saturates on its own side.
    const float huge[] = { 3e9f, -3e9f, 1e20f, -1e20f };
    // The SSE float-to-int conversion returns the most negative integer for anything out of range,
    // so 3e9 would end at -127 unless it is limited before it is converted.
    sse.floatToInt8C4(huge, dst, 1, one, -127, 127);
    EXPECT_EQ(asInts(dst, 4), (std::vector<int> { 127, -127, 127, -127 }));

    const std::int8_t a[4] = { 39, -39, 0, 0 };
    const std::int8_t zero[4] = {};
    const float tenth[] = { 0.1f, 0.1f, 1.0f, 1.0f };
    // The scaled sums are 3.9 and -3.9, which truncate to 3 and -3; rounding would give 4 and -4.
    // Lanes 2 and 3 are zero and not checked.
    sse.addInt8C4(dst, a, zero, tenth, one, one, 1);
    EXPECT_EQ(asInts(dst, 2), (std::vector<int> { 3, -3 }));
}

// 16, 8 and 4 bytes as the count's bits say; the bytes past a multiple of 4 stay as they were.
TEST_F(CMnSseInt8KernelsTest, ReluCoversEveryWholeUnitAndLeavesTheRest)
{
    // 28 is 16 + 8 + 4 and runs each block size once, while 44 repeats the 16-byte block. The 3
    // bytes added to the length are no whole unit and must stay 99.
    for (std::size_t count : { 4, 8, 12, 16, 20, 28, 44 }) {
        const CMnGuardedBuffer<std::int8_t> src(seededInt8(count + 3, static_cast<unsigned>(count)));
        CMnGuardedBuffer<std::int8_t> dst(count + 3, 99);
        sse.reluInt8(dst.data(), src.data(), count + 3);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(dst[i], std::max<std::int8_t>(src[i], 0)) << count << " " << i;
        for (std::size_t i = count; i < count + 3; ++i)
            EXPECT_EQ(dst[i], 99) << "untouched past " << count;
        EXPECT_TRUE(dst.guardIntact());
    }
}

TEST_F(CMnSseInt8KernelsTest, DepthwiseEntriesMatchThePortableEntriesOverEveryBlockOfPositions)
{
    const std::int32_t bias[4] = { 10, -20, 300, -9000 };
    const float scales[4] = { 0.01f, 0.02f, 0.005f, 0.03f };
    // The strides are in bytes and a unit is 4 bytes, so 4 means adjacent units and 8 means every
    // second one.
    struct SKernel {
        std::size_t w;
        std::size_t h;
        std::size_t srcStride;
        std::size_t dilateX;
    };
    for (const SKernel& kernel : { SKernel { 3, 3, 4, 4 }, SKernel { 2, 3, 8, 8 }, SKernel { 1, 1, 4, 4 } }) {
        for (std::size_t width : { 1, 3, 4, 5, 8, 11, 12, 15, 17 }) {
            // One line has room for every position, the kernel's reach and a spare unit: width 5
            // with the 3x3 kernel gives (5 + 3 + 1) * 4 = 36 bytes. dilateY is two lines, so the
            // kernel rows skip a line and a kernel that assumes adjacent rows fails.
            const std::size_t lineBytes = (width * kernel.srcStride / 4 + kernel.w * kernel.dilateX / 4 + 1) * 4;
            const std::size_t dilateY = 2 * lineBytes;
            const CMnGuardedBuffer<std::int8_t> src(seededInt8(dilateY * kernel.h, static_cast<unsigned>(width)));
            const CMnGuardedBuffer<std::int8_t> weight(seededInt8(kernel.w * kernel.h * 4, 7));
            const std::string what = describeCase("depthwise", kernel.w, width);
            expectSameBytes(
                4 * width,
                [&](const SMnInt8Kernels& k, std::int8_t* dst) {
                    k.depthwiseInt8Line(dst, src.data(), weight.data(), bias, width, kernel.srcStride, kernel.w,
                        kernel.h, kernel.dilateX, dilateY, scales);
                },
                what + " line");
            expectSameBytes(
                4,
                [&](const SMnInt8Kernels& k, std::int8_t* dst) {
                    // Starts at unit width - 1, so the single-position entry is tried at varying
                    // offsets. The argument 4 * kernel.w is the byte distance between rows of
                    // weights.
                    k.depthwiseInt8Unit(dst, src.data() + 4 * (width - 1), weight.data(), bias, kernel.w, kernel.h,
                        4 * kernel.w, kernel.dilateX, dilateY, scales);
                },
                what + " unit");
            // This entry takes no kernel size, horizontal stride or dilation, so it fits only the
            // case where these are 3x3 and adjacent units.
            if (kernel.w == 3)
                expectSameBytes(
                    4 * width,
                    [&](const SMnInt8Kernels& k, std::int8_t* dst) {
                        k.depthwiseInt8Line3x3(dst, src.data(), weight.data(), bias, width, dilateY, scales);
                    },
                    what + " 3x3");
        }
    }
}

// A scaled sum of -200 gives -127: like every int8 output, never -128.
TEST_F(CMnSseInt8KernelsTest, DepthwiseAndTileOutputsStayAboveMinus128)
{
    const std::int8_t src[4] = { 100, 100, 100, -100 };
    const std::int8_t weight[4] = { -100, 100, -1, 1 };
    const std::int32_t bias[4] = { 0, 0, 0, 0 };
    const float scales[4] = { 0.02f, 0.02f, 2.0f, 1.0f };
    std::int8_t dst[4];
    // The scaled sums are -200, 200, -200 and -100: three saturate and the last passes through
    // unchanged.
    sse.depthwiseInt8Unit(dst, src, weight, bias, 1, 1, 4, 4, 4, scales);
    EXPECT_EQ(asInts(dst, 4), (std::vector<int> { -127, 127, -127, -100 }));
    sse.depthwiseInt8Line(dst, src, weight, bias, 1, 4, 1, 1, 4, 4, scales);
    EXPECT_EQ(dst[0], -127);

    // One unit of 16 channels: a sum of -1302 scaled by 0.1 is -130.2.
    std::vector<std::int8_t> tileSrc(64, 0);
    std::vector<std::int8_t> tileWeight(64, 0);
    tileSrc[0] = -62;
    tileWeight[0] = 21;
    const std::int32_t tileBias[4] = { 0, 0, 0, 0 };
    const float tileScales[4] = { 0.1f, 0.1f, 0.1f, 0.1f };
    std::int8_t out[16];
    sseMatrix.gemmInt8Tile(out, tileSrc.data(), tileWeight.data(), tileBias, tileScales, 1, 16, 1);
    EXPECT_EQ(out[0], -127);
}

TEST_F(CMnSseInt8KernelsTest, TilesMatchThePortableTile)
{
    for (std::size_t srcUnits : { 1, 2, 3 }) {
        for (std::size_t dstUnits : { 1, 2, 3 }) {
            const CMnGuardedBuffer<std::int8_t> src(seededInt8(64 * srcUnits, static_cast<unsigned>(srcUnits)));
            const CMnGuardedBuffer<std::int8_t> weight(seededInt8(64 * srcUnits * dstUnits, 9));
            std::vector<std::int32_t> bias(4 * dstUnits);
            std::vector<float> scales(4 * dstUnits);
            for (std::size_t i = 0; i < bias.size(); ++i) {
                // The bias runs from -500 upwards in steps of 97 and turns positive at index 6,
                // and every output channel has its own scale, so using another channel's bias or
                // scale changes the result.
                bias[i] = static_cast<std::int32_t>(i * 97) - 500;
                scales[i] = 0.0005f * static_cast<float>(i + 1);
            }
            // The tile writes 16 bytes per output unit, so a stride of 20 leaves 4 marker bytes
            // between units.
            const std::size_t dstStride = 20;
            expectSameOutputs<std::int8_t>(
                sseMatrix, portableMatrix, std::vector<std::int8_t>(dstStride * dstUnits, 99),
                [&](const SMnMatrixKernels& k, std::int8_t* dst) {
                    k.gemmInt8Tile(dst, src.data(), weight.data(), bias.data(), scales.data(), srcUnits, dstStride,
                        dstUnits);
                },
                describeCase("gemmInt8Tile", srcUnits, dstUnits));
        }
    }
}

} // namespace
