/*
 * Runs the float kernel entries on small inputs and compares their results with reference values
 * that the tests compute themselves, partly in double precision. The suite first switches the
 * process-wide kernel tables to the portable set, and each test then calls entries through the
 * table reference held by the fixture. Inputs come from seeded generators, so a failure repeats
 * with the same numbers. Many output buffers start with a marker value, which exposes elements
 * that a kernel failed to write.
 */
#include "CMnKernels.h"
#include "MnPortableKernels_p.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The order matters here: googletest runs SetUpTestSuite before it constructs the first fixture
// object, so the portable set is already chosen when k is bound.
class SMnCoreKernelsTest : public testing::Test {
protected:
    // The portable entries, which define what each entry computes; the SSE tests compare with them.
    static void SetUpTestSuite() { CMnKernels::initTables(CMnKernels::EMnKernelSet::Portable); }
    // The table choice is shared by the whole process, so it goes back to the default selection
    // for suites that run later in the same binary.
    static void TearDownTestSuite() { CMnKernels::initTables(); }
    const SMnCoreKernels& k = *CMnKernels::floatTable();
};

// The rule in double precision: a fifth-order polynomial of the remainder after whole multiples of
// ln 2, which is itself within 3e-4 of the exponential. The float form loses up to 2e-5 more when it
// takes the remainder of a large argument.
double referenceRule(double x)
{
    // Limiting the argument keeps the result within float range: e^87 is about 6e37, while e^100
    // would overflow a float.
    x = std::clamp(x, -87.0, 87.0);
    // The cast truncates toward zero, so the remainder keeps the sign of x and stays below ln 2 in
    // magnitude. For x = -1 the quotient is -1.44, k is -1 and r is about -0.307; the polynomial
    // gives about 0.736, and halving that gives 0.368.
    const int k = static_cast<int>(x / 0.6931472);
    const double r = x - k * 0.6931472;
    return (((((r * 0.008333334 + 0.041666668) * r + 0.16666667) * r + 0.5) * r + 1) * r + 1) * std::ldexp(1.0, k);
}

TEST_F(SMnCoreKernelsTest, TheExponentialFollowsTheEngineRule)
{
    // The range stays inside the clamp at 87, since beyond it the comparison with std::exp could
    // not hold. Ratios are compared rather than differences because the values run from about
    // e^-80 to e^80, so the bounds have to be relative.
    for (float x = -80.0f; x <= 80.0f; x += 0.37f) {
        EXPECT_NEAR(engineExp(x) / referenceRule(x), 1.0, 2e-5) << x;
        EXPECT_NEAR(engineExp(x) / std::exp(static_cast<double>(x)), 1.0, 3e-4) << x;
    }
    // The entry negates its input before the exponential: -100 becomes 100 and is clamped to 87,
    // while 100 ends at -87. Zero must give exactly 1.
    const float src[] = { -100.0f, 100.0f, 0.0f };
    float dst[3];
    k.expNegative(dst, src, 3);
    EXPECT_EQ(dst[0], engineExp(87.0f)) << "the argument is clamped";
    EXPECT_TRUE(std::isfinite(dst[0]));
    EXPECT_EQ(dst[1], engineExp(-87.0f));
    EXPECT_EQ(dst[2], 1.0f);
}

TEST_F(SMnCoreKernelsTest, SoftmaxSumsToOne)
{
    float dst[2];
    const float pair[] = { 1.0f, 1.0f };
    k.softmax(dst, pair, 2);
    EXPECT_FLOAT_EQ(dst[0], 0.5f);
    EXPECT_FLOAT_EQ(dst[1], 0.5f);
    // A single element yields 1 whatever its value, because it is divided by itself.
    const float one[] = { -40.0f };
    k.softmax(dst, one, 1);
    EXPECT_FLOAT_EQ(dst[0], 1.0f);

    // A length of 37 is not a multiple of 4 or 8, so a loop that works in groups also has a tail
    // to handle.
    const std::vector<float> src = seededFloats(37, 1, -20.0f, 20.0f);
    std::vector<float> out(src.size());
    k.softmax(out.data(), src.data(), src.size());
    // Subtracting the maximum leaves the quotients unchanged and makes the largest term exactly 1,
    // so the sum cannot be zero.
    const double maximum = *std::max_element(src.begin(), src.end());
    double sum = 0.0;
    for (float x : src)
        sum += std::exp(x - maximum);
    // The numerator and the sum can each be off by the 3e-4 of the exponential rule, which gives
    // the relative 6e-4. The absolute 1e-7 covers entries so small that a relative bound would be
    // too strict.
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_NEAR(out[i], std::exp(src[i] - maximum) / sum, 6e-4 * std::exp(src[i] - maximum) / sum + 1e-7) << i;
}

TEST_F(SMnCoreKernelsTest, PackingPutsChannelsIntoLanesAndBack)
{
    // The counts lie below, on and just above the group sizes 4 and 8, so both full and partly
    // filled last groups occur.
    for (std::size_t channels : { 1, 3, 4, 5, 6, 8, 9 }) {
        const std::size_t plane = 3;
        const std::vector<float> planar = seededFloats(channels * plane, static_cast<unsigned>(channels));
        // The sizes round up to whole groups: 5 channels with a plane of 3 need 8 * 3 = 24 floats
        // in either layout. The fill of -1 makes sure that the zeros expected in the unused lanes
        // were written by the packer.
        std::vector<float> c4((channels + 3) / 4 * 4 * plane, -1.0f);
        std::vector<float> c8((channels + 7) / 8 * 8 * plane, -1.0f);
        k.packC4(c4.data(), planar.data(), plane, channels);
        k.packC8(c8.data(), planar.data(), plane, channels);
        for (std::size_t c = 0; c < (channels + 3) / 4 * 4; ++c) {
            for (std::size_t j = 0; j < plane; ++j) {
                const float expected = c < channels ? planar[c * plane + j] : 0.0f;
                // Channel 5 at position 2 lies in group 1, lane 1, so its index is (1 * 3 + 2) * 4
                // + 1 = 21, and the value must equal planar[17].
                EXPECT_EQ(c4[((c / 4) * plane + j) * 4 + c % 4], expected) << channels << " " << c;
            }
        }
        for (std::size_t c = 0; c < (channels + 7) / 8 * 8; ++c) {
            for (std::size_t j = 0; j < plane; ++j)
                EXPECT_EQ(c8[((c / 8) * plane + j) * 8 + c % 8], c < channels ? planar[c * plane + j] : 0.0f);
        }
        // This buffer has no room for padding lanes, so unpacking must stop at the real channel
        // count.
        std::vector<float> back(planar.size(), -1.0f);
        k.unpackC4(back.data(), c4.data(), plane, channels);
        EXPECT_EQ(back, planar) << channels;
    }
}

TEST_F(SMnCoreKernelsTest, BiasAndActivationsWorkLaneByLane)
{
    const std::size_t plane = 5;
    const std::size_t planes = 2;
    const std::vector<float> src = seededFloats(plane * planes * 4, 2, -8.0f, 8.0f);
    const std::vector<float> bias = seededFloats(planes * 4, 3);
    const std::vector<float> slopes = seededFloats(planes * 4, 4, 0.0f, 1.0f);
    // One bias value serves a whole plane of one lane. With a plane of 5 units, i = 27 falls in
    // plane 1, lane 3, and so uses bias[7].
    auto biasAt = [&](std::size_t i) { return bias[(i / (plane * 4)) * 4 + i % 4]; };
    auto slopeAt = [&](std::size_t i) { return slopes[(i / (plane * 4)) * 4 + i % 4]; };

    // The bias entries work in place, so out is refilled from src before each of them. The later
    // activations take a separate source and overwrite out, which needs no refill.
    std::vector<float> out = src;
    k.addBias(out.data(), bias.data(), plane, planes);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(out[i], src[i] + biasAt(i));
    out = src;
    k.addBiasRelu(out.data(), bias.data(), plane, planes);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(out[i], std::max(src[i] + biasAt(i), 0.0f));
    out = src;
    k.addBiasRelu6(out.data(), bias.data(), plane, planes);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(out[i], std::clamp(src[i] + biasAt(i), 0.0f, 6.0f));

    k.preluC4(out.data(), src.data(), slopes.data(), plane, planes);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(out[i], src[i] < 0 ? src[i] * slopeAt(i) : src[i]);
    // The length is counted in units of four floats, so the 40 floats are passed as 10.
    k.leakyRelu(out.data(), src.data(), src.size() / 4, 0.25f);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(out[i], src[i] < 0 ? src[i] * 0.25f : src[i]);
    k.relu6(out.data(), src.data(), src.size() / 4);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(out[i], std::clamp(src[i], 0.0f, 6.0f));
}

TEST_F(SMnCoreKernelsTest, StridedCopiesAndReductionsWalkTheirUnits)
{
    const std::vector<float> src = seededFloats(40, 5);
    std::vector<float> dst(24, 0.0f);
    // The source comes first in this call, and both strides count floats. Two units are copied,
    // floats 0 to 3 to the start and floats 8 to 11 to position 12; the gap between them keeps its
    // zeros.
    k.copyC4(src.data(), dst.data(), 8, 12, 2);
    EXPECT_TRUE(std::equal(src.begin(), src.begin() + 4, dst.begin()));
    EXPECT_TRUE(std::equal(src.begin() + 8, src.begin() + 12, dst.begin() + 12));
    EXPECT_EQ(dst[4], 0.0f);

    // The reductions fold into the values already in the array. Lane 0 of the minimum and lane 3
    // of the maximum start from ordinary numbers to show that, while the other lanes start from
    // values that do not affect the result.
    float lows[4] = { 0.5f, FLT_MAX, FLT_MAX, FLT_MAX };
    float highs[4] = { -FLT_MAX, -FLT_MAX, -FLT_MAX, 1.9999f };
    k.reduceMin8(src.data(), lows, 5);
    k.reduceMax8(src.data(), highs, 5);
    // Each step consumes eight floats and folds both halves into the same four lanes, so lane 1
    // takes elements 1, 5, 9, 13 and so on.
    for (int lane = 0; lane < 4; ++lane) {
        float low = lane == 0 ? 0.5f : FLT_MAX;
        float high = lane == 3 ? 1.9999f : -FLT_MAX;
        for (int i = 0; i < 5; ++i) {
            low = std::min({ low, src[8 * i + lane], src[8 * i + 4 + lane] });
            high = std::max({ high, src[8 * i + lane], src[8 * i + 4 + lane] });
        }
        EXPECT_EQ(lows[lane], low);
        EXPECT_EQ(highs[lane], high);
    }
}

// A x B through the packers and the packed products, against a double-precision product.
TEST_F(SMnCoreKernelsTest, PackedProductsMultiplyMatrices)
{
    int eP = 0;
    int lP = 0;
    int hP = 0;
    k.matMulTileSizes(&eP, &lP, &hP);
    EXPECT_EQ(eP, 16);
    EXPECT_EQ(lP, 1);
    EXPECT_EQ(hP, 6);
    // The buffer sizes and the choice of entry below rest on these two values, so they must agree
    // with the sizes checked above.
    const std::size_t tileE = 16;
    const std::size_t tileH = 6;
    // The first factor scales the product, the second scales the bias, and the last two are the
    // lower and upper limits.
    const float post[] = { 0.5f, 2.0f, -1.5f, 1.5f };
    // The sizes cover a full tile and partial ones for the rows of A, one or two lane groups for
    // the inner dimension, and one or two tiles for the columns of B.
    for (std::size_t e : { 1, 15, 16 }) {
        for (std::size_t l : { 1, 4, 5 }) {
            for (std::size_t h : { 1, 6, 7 }) {
                for (bool transposed : { false, true }) {
                    const unsigned seed = static_cast<unsigned>(e * 100 + l * 10 + h);
                    const std::vector<float> a = seededFloats(e * l, seed);
                    const std::vector<float> b = seededFloats(l * h, seed + 1);
                    const std::vector<float> bias = seededFloats(h, seed + 2);
                    // A in C4 layout with a plane stride of e units.
                    std::vector<float> aC4((l + 3) / 4 * e * 4, 0.0f);
                    // Column j goes to plane j / 4, lane j % 4. With e = 15, row 2 and column 5
                    // land at (15 + 2) * 4 + 1 = 69.
                    for (std::size_t i = 0; i < e; ++i) {
                        for (std::size_t j = 0; j < l; ++j)
                            aC4[((j / 4) * e + i) * 4 + j % 4] = a[i * l + j];
                    }
                    // Both forms hold the same matrix: row by row as l x h, or as h x l when
                    // transposed. The packer must bring them to the same packed result.
                    std::vector<float> bSource(l * h);
                    for (std::size_t z = 0; z < l; ++z) {
                        for (std::size_t c = 0; c < h; ++c)
                            bSource[transposed ? c * l + z : z * h + c] = b[z * h + c];
                    }
                    // Room for a whole tile is reserved even when e is 1, and the columns of B
                    // round up as well, 7 becoming 12. The filler is not zero, so a slot that is
                    // left unwritten but used in the product would spoil the result.
                    std::vector<float> packedA(tileE * l, -7.0f);
                    std::vector<float> packedB((h + tileH - 1) / tileH * tileH * l, -7.0f);
                    k.packMatMulA(packedA.data(), aC4.data(), e, l, e);
                    k.packMatMulB(packedB.data(), bSource.data(), h, l, transposed);
                    const std::size_t cStride = tileE * 4;
                    std::vector<float> c((h + 3) / 4 * cStride, -9.0f);
                    // The stride is passed in bytes here, 64 * 4 = 256, although the index
                    // computations below count floats.
                    const std::size_t parameters[] = { 0, l, h, cStride * sizeof(float), 0, 0 };
                    const bool full = e == tileE;
                    for (bool withPost : { false, true }) {
                        // The post parameters and the bias are given together or both left null;
                        // with null the result is the plain product. Both passes write to the same
                        // c, so the entry must overwrite earlier contents rather than add to them.
                        const float* p = withPost ? post : nullptr;
                        const float* biasOrNull = withPost ? bias.data() : nullptr;
                        if (full)
                            k.packedMatMul(
                                c.data(), packedA.data(), packedB.data(), parameters, nullptr, p, biasOrNull);
                        else
                            k.packedMatMulRemain(
                                c.data(), packedA.data(), packedB.data(), e, parameters, nullptr, p, biasOrNull);
                        for (std::size_t i = 0; i < e; ++i) {
                            for (std::size_t col = 0; col < h; ++col) {
                                double sum = 0.0;
                                for (std::size_t z = 0; z < l; ++z)
                                    sum += static_cast<double>(a[i * l + z]) * b[z * h + col];
                                double expected = sum;
                                // With a bias of 0.5 and a sum of 2 the value before clamping is 1
                                // + 1 = 2, so 1.5 is expected.
                                if (withPost)
                                    expected = std::clamp(bias[col] * 2.0 + sum * 0.5, -1.5, 1.5);
                                EXPECT_NEAR(c[(col / 4) * cStride + i * 4 + col % 4], expected, 1e-5)
                                    << "e " << e << " l " << l << " h " << h << " transposed " << transposed;
                            }
                        }
                    }
                }
            }
        }
    }
}

} // namespace
