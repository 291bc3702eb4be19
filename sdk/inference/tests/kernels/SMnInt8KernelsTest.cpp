/*
 * Checks the int8 kernel entries against a reference output rule and against small results worked
 * out by hand. The central rule turns an integer accumulator into an int8 by scaling, rounding
 * half away from zero and limiting to a symmetric range; addition differs because it truncates. As
 * the kernel tables are shared by the process, the suite selects the portable set before its tests
 * and restores the default afterwards.
 */
#include "CMnKernels.h"
#include "MnPortableKernels_p.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The reference k is bound when googletest constructs the fixture for a test, which happens after
// the suite setup has selected the portable tables.
class SMnInt8KernelsTest : public testing::Test {
protected:
    // The portable entries, which define what each entry computes; the SSE tests compare with them.
    static void SetUpTestSuite() { CMnKernels::initTables(CMnKernels::EMnKernelSet::Portable); }
    static void TearDownTestSuite() { CMnKernels::initTables(); }
    const SMnInt8Kernels& k = *CMnKernels::int8Table();
};

// The int8 output rule: rounding half away from zero within [-127, 127].
int referenceOutput(double accumulator, double scale)
{
    // The limits are applied first, so only values within the range reach the rounding. Adding 0.5
    // to the magnitude and truncating moves ties outward: 5 * 0.5 = 2.5 gives 3, and -2.5 gives
    // -3.
    const double value = accumulator * scale;
    if (value < -127.0)
        return -127;
    if (value > 127.0)
        return 127;
    return static_cast<int>(std::copysign(std::trunc(std::fabs(value) + 0.5), value));
}

TEST_F(SMnInt8KernelsTest, OutputsRoundHalfAwayFromZeroWithinTheSymmetricRange)
{
    // The bias joins the accumulator before scaling: (3 + 1) * 0.25 = 1, whereas adding it
    // afterwards would give 1.75 and round to 2. The case of -128 shows that the lowest int8 value
    // is not produced.
    struct SCase {
        std::int32_t accumulator;
        std::int32_t bias;
        float scale;
        int expected;
    } cases[] = { { 5, 0, 0.5f, 3 }, { -5, 0, 0.5f, -3 }, { 1266, 0, 0.1f, 127 }, { 100, 200, 1.0f, 127 },
        { -300, 0, 1.0f, -127 }, { -128, 0, 1.0f, -127 }, { 3, 1, 0.25f, 1 }, { 0, 0, 3.0f, 0 } };
    for (const SCase& c : cases)
        EXPECT_EQ(int8FromAccumulator(c.accumulator, c.bias, c.scale), c.expected) << c.accumulator << " " << c.scale;
}

TEST_F(SMnInt8KernelsTest, ConversionsUseTheirLaneScales)
{
    const float src[8] = { 5.0f, -5.0f, 1000.0f, -1000.0f, 0.2f, 2.9f, -2.9f, 7.0f };
    const float scales[4] = { 0.5f, 0.5f, 1.0f, 1.0f };
    std::int8_t dst[8];
    // The count is in units of four lanes, and the limits come from the caller, so 1000 ends at 90
    // and -1000 at -100. Element 5 uses the scale of lane 1: 2.9 * 0.5 = 1.45 rounds to 1.
    k.floatToInt8C4(src, dst, 2, scales, -100, 90);
    const int expected[8] = { 3, -3, 90, -100, 0, 1, -3, 7 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dst[i], expected[i]) << i;

    float back[8];
    // This direction multiplies by the scales as well, so passing the same ones does not restore
    // the source: 5 became 3 and now gives 1.5.
    k.int8ToFloatC4(back, dst, scales, 2);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(back[i], dst[i] * scales[i % 4]);

    // The length here counts single elements, so five values leave one beyond a group of four.
    const std::int8_t signedValues[5] = { -3, 0, 4, -127, 127 };
    std::int8_t relu[5];
    k.reluInt8(relu, signedValues, 5);
    EXPECT_EQ(std::vector<int>(relu, relu + 5), (std::vector<int> { 0, 0, 4, 0, 127 }));
}

TEST_F(SMnInt8KernelsTest, AdditionTruncatesInsteadOfRounding)
{
    const std::int8_t a[4] = { 29, -29, 100, 10 };
    const std::int8_t b[4] = { 0, 0, 100, -30 };
    const float scale0[4] = { 0.1f, 0.1f, 1.0f, 1.0f };
    const float scale1[4] = { 1.0f, 1.0f, 1.0f, 0.5f };
    const float out[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    std::int8_t dst[4];
    k.addInt8C4(dst, a, b, scale0, scale1, out, 1);
    EXPECT_EQ(std::vector<int>(dst, dst + 4), (std::vector<int> { 2, -2, 127, -5 }));
}

TEST_F(SMnInt8KernelsTest, DepthwiseLinesFollowTheirStrides)
{
    // A source row of 12 units per line, 5 lines; a 3 x 3 kernel, dilation 2 across.
    const std::size_t lineBytes = 12 * 4;
    const std::vector<std::int8_t> src = seededInt8(lineBytes * 5, 7);
    const std::vector<std::int8_t> weight = seededInt8(3 * 3 * 4, 8);
    const std::int32_t bias[4] = { 10, -20, 300, 0 };
    const float scales[4] = { 0.01f, 0.02f, 0.005f, 0.03f };
    // Strides and dilations are in bytes, and one unit is four bytes, so 8 steps over every other
    // unit. The widths keep reads inside the source: in the first case the last one in a line is
    // at 9 * 4 + 2 * 4 + 3 = 47, the final byte of a 48-byte line.
    struct SCase {
        std::size_t srcStride;
        std::size_t dilateX;
        std::size_t dilateY;
        std::size_t width;
    } cases[] = { { 4, 4, lineBytes, 10 }, { 8, 8, 2 * lineBytes, 3 }, { 4, 8, lineBytes, 4 } };
    for (const SCase& c : cases) {
        std::vector<std::int8_t> dst(c.width * 4);
        k.depthwiseInt8Line(
            dst.data(), src.data(), weight.data(), bias, c.width, c.srcStride, 3, 3, c.dilateX, c.dilateY, scales);
        for (std::size_t x = 0; x < c.width; ++x) {
            for (int lane = 0; lane < 4; ++lane) {
                // Lanes never mix. In the second case, x = 1, ky = 2, kx = 1 and lane 3 read src[8
                // + 192 + 8 + 3] = src[211] and weight[31].
                double accumulator = bias[lane];
                for (std::size_t ky = 0; ky < 3; ++ky) {
                    for (std::size_t kx = 0; kx < 3; ++kx)
                        accumulator += src[x * c.srcStride + ky * c.dilateY + kx * c.dilateX + lane]
                            * weight[(ky * 3 + kx) * 4 + lane];
                }
                EXPECT_EQ(dst[x * 4 + lane], referenceOutput(accumulator, scales[lane])) << x << " " << lane;
            }
        }
        // The 3 x 3 entry takes neither a source stride nor a horizontal dilation, so its result
        // is comparable only where both equal one unit.
        if (c.srcStride == 4 && c.dilateX == 4) {
            std::vector<std::int8_t> line3x3(dst.size());
            k.depthwiseInt8Line3x3(line3x3.data(), src.data(), weight.data(), bias, c.width, c.dilateY, scales);
            EXPECT_EQ(line3x3, dst);
        }
    }
}

} // namespace
