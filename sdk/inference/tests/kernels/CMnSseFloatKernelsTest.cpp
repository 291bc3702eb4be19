/*
 * Holds the SSE float kernels to the portable ones, and to independently computed values where the
 * two may differ. The fixture builds one function table of each kind, and most comparisons run the
 * same call through both from the same starting destination. The exponential is instead measured
 * in units in the last place against double precision, because its vector path and the portable
 * rule round differently. Softmax is checked twice: loosely against the portable entry, and bit
 * for bit against a reconstruction built from expNegative.
 */
#include "CMnGuardedBuffer.h"
#include "MnKernelComparison.h"
#include "MnPortableKernels_p.h"
#include "MnSseKernels_p.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <xmmintrin.h>

namespace {

// Each test gets fresh tables, so no test depends on the process-wide kernel table having been set
// up.
class CMnSseFloatKernelsTest : public testing::Test {
protected:
    CMnSseFloatKernelsTest()
    {
        fillPortableFloatKernels(portable);
        // The SSE table starts as a copy of the portable one, so an entry the installer does not
        // replace is still callable. The copy has to come before the install, or it would
        // overwrite the SSE entries.
        sse = portable;
        installSseCoreKernels(sse);
    }

    // The destination starts with seeded values rather than a constant because the bias entries
    // work in place: what is in dst is their input.
    void expectSameResults(
        std::size_t dstCount, const std::function<void(const SMnCoreKernels&, float*)>& call, const std::string& what)
    {
        expectSameOutputs(
            sse, portable, seededFloats(dstCount, static_cast<unsigned>(dstCount) + 99, -8.0f, 8.0f), call, what);
    }

    SMnCoreKernels portable;
    SMnCoreKernels sse;
};

TEST_F(CMnSseFloatKernelsTest, BiasActivationAndLayoutEntriesMatchThePortableEntries)
{
    using Entry = void (*)(float*, const float*, std::size_t, std::size_t);
    // Sizes around 4 and 8 give runs with and without a remainder after whole groups of four
    // units.
    for (std::size_t planeSize : { 1, 3, 4, 5, 9 }) {
        for (std::size_t planes : { 1, 2, 3 }) {
            const CMnGuardedBuffer<float> values(seededFloats(4 * planeSize * planes, 3, -8.0f, 8.0f));
            const CMnGuardedBuffer<float> perPlane(seededFloats(4 * planes, 4, -1.0f, 1.0f));
            // The three entries share a signature, so a pointer to member selects which one the
            // lambda calls on either table.
            for (Entry SMnCoreKernels::*entry :
                { &SMnCoreKernels::addBias, &SMnCoreKernels::addBiasRelu, &SMnCoreKernels::addBiasRelu6 }) {
                expectSameResults(
                    4 * planeSize * planes,
                    [&](const SMnCoreKernels& k, float* dst) { (k.*entry)(dst, perPlane.data(), planeSize, planes); },
                    describeCase("bias", planeSize, planes));
            }
            expectSameResults(
                4 * planeSize * planes,
                [&](const SMnCoreKernels& k, float* dst) {
                    k.preluC4(dst, values.data(), perPlane.data(), planeSize, planes);
                },
                describeCase("preluC4", planeSize, planes));
            expectSameResults(
                4 * planeSize * planes,
                [&](const SMnCoreKernels& k, float* dst) {
                    k.leakyRelu(dst, values.data(), planeSize * planes, 0.25f);
                },
                describeCase("leakyRelu", planeSize, planes));
            expectSameResults(
                4 * planeSize * planes,
                [&](const SMnCoreKernels& k, float* dst) { k.relu6(dst, values.data(), planeSize * planes); },
                describeCase("relu6", planeSize, planes));
            // The count is half the number of units, rounded down, so 3 units give 1 and a single
            // unit gives 0, which covers the empty call.
            expectSameResults(
                4,
                [&](const SMnCoreKernels& k, float* dst) { k.reduceMin8(values.data(), dst, planeSize * planes / 2); },
                describeCase("reduceMin8", planeSize, planes));
            expectSameResults(
                4,
                [&](const SMnCoreKernels& k, float* dst) { k.reduceMax8(values.data(), dst, planeSize * planes / 2); },
                describeCase("reduceMax8", planeSize, planes));
            // Every other unit of the source into every third unit of the destination.
            expectSameResults(
                12 * (planeSize * planes / 2),
                [&](const SMnCoreKernels& k, float* dst) {
                    // Strides are in floats: 8 is two units and 12 is three. The two units skipped
                    // in the destination keep their seeded start, so a write into the gap by one
                    // table alone makes the outputs differ.
                    k.copyC4(values.data(), dst, 8, 12, planeSize * planes / 2);
                },
                describeCase("copyC4", planeSize, planes));
        }
    }
    for (std::size_t planeSize : { 1, 3, 4, 5, 9 }) {
        for (std::size_t channels : { 1, 3, 4, 5, 8, 9 }) {
            // The source has whole units but the destination only channels * planeSize floats: 5
            // channels are read from 8 lanes per position, and the 3 padding lanes must not be
            // written out.
            const CMnGuardedBuffer<float> units(seededFloats((channels + 3) / 4 * 4 * planeSize, 5));
            expectSameResults(
                channels * planeSize,
                [&](const SMnCoreKernels& k, float* dst) { k.unpackC4(dst, units.data(), planeSize, channels); },
                describeCase("unpackC4", planeSize, channels));
        }
    }
}

TEST_F(CMnSseFloatKernelsTest, BiasedActivationsClampAfterTheSum)
{
    float values[] = { 7.0f, -1.0f, 3.0f, 0.25f };
    const float bias[] = { -0.5f, 0.5f, 0.0f, -0.5f };
    // The sums are 6.5, -0.5, 3 and -0.25, and clamping them gives 6, 0, 3 and 0. Clamping before
    // the sum would give 5.5 and 0.5 in the first two lanes.
    sse.addBiasRelu6(values, bias, 1, 1);
    EXPECT_EQ(values[0], 6.0f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[2], 3.0f);
    EXPECT_EQ(values[3], 0.0f);
}

// How many floats lie between a result and the exponential rounded from double precision.
std::int64_t ulpsFromExp(float result, double argument)
{
    const float expected = static_cast<float>(std::exp(argument));
    std::int32_t a;
    std::int32_t b;
    // Neighbouring positive floats have consecutive bit patterns, so subtracting the patterns as
    // integers counts the steps between them. This holds across powers of two but not between
    // values of different sign.
    std::memcpy(&a, &result, sizeof a);
    std::memcpy(&b, &expected, sizeof b);
    return std::llabs(static_cast<std::int64_t>(a) - b);
}

TEST_F(CMnSseFloatKernelsTest, ExpNegativeRoundsWholeVectorsAndLeavesTheTailToThePortableRule)
{
    for (std::size_t count : { 0, 1, 3, 4, 5, 6, 8, 11, 17 }) {
        std::vector<float> values = seededFloats(count, static_cast<unsigned>(count), -90.0f, 90.0f);
        // Plants inputs outside the clamp range at both ends of the row. For counts 6, 11 and 17
        // the last one falls in the tail, for 8 in the last whole vector, so both paths have to
        // clamp.
        if (count >= 6) {
            values[0] = -100.0f;
            values[1] = 100.0f;
            values[count - 1] = -100.0f;
        }
        const CMnGuardedBuffer<float> src(values);
        CMnGuardedBuffer<float> dst(count, -1.0f);
        std::vector<float> portableResult(count);
        sse.expNegative(dst.data(), src.data(), count);
        portable.expNegative(portableResult.data(), src.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            // The argument is negated first and then clamped, so an input of -100 becomes 87. Both
            // exp(87), about 6e37, and exp(-87), about 1.6e-38, are normal floats.
            const double clamped = std::clamp(-static_cast<double>(values[i]), -87.0, 87.0);
            // Splits the row at the last whole vector: with 11 values, indices 0 to 7 may be one
            // unit off, while 8 to 10 must equal engineExp exactly.
            if (i < count / 4 * 4)
                ASSERT_LE(ulpsFromExp(dst[i], clamped), 1)
                    << "count " << count << " index " << i << " value " << values[i];
            else
                ASSERT_EQ(dst[i], engineExp(-values[i])) << "count " << count << " index " << i;
            // The portable rule truncates n, so its remainder reaches ln 2 and its polynomial is less close.
            EXPECT_NEAR(dst[i] / portableResult[i], 1.0f, 3e-4f) << values[i];
        }
        EXPECT_TRUE(dst.guardIntact());
    }
    const float clamped[] = { -100.0f, 100.0f, -87.0f, 87.0f };
    float out[4];
    sse.expNegative(out, clamped, 4);
    EXPECT_EQ(out[0], out[2]) << "clamped to exp(87)";
    EXPECT_TRUE(std::isfinite(out[0]));
    EXPECT_EQ(out[1], out[3]) << "clamped to exp(-87)";
    EXPECT_GT(out[1], 0.0f);
}

// Every 2039th float of [-87, 87], the smallest arguments and both ends included: a wrong
// coefficient, a one-part ln 2 or a reduction that rounds n the wrong way is several units off
// somewhere.
TEST_F(CMnSseFloatKernelsTest, ExpNegativeIsWithinOneUnitInTheLastPlace)
{
    std::vector<float> values;
    for (const float sign : { 1.0f, -1.0f }) {
        // Steps through bit patterns instead of values, so every exponent from the denormals up to
        // 87 is sampled evenly, about 549 thousand values per sign. The odd step keeps the low
        // mantissa bits changing.
        for (std::uint32_t bits = 0;; bits += 2039) {
            float magnitude;
            std::memcpy(&magnitude, &bits, sizeof magnitude);
            if (magnitude > 87.0f)
                break;
            values.push_back(sign * magnitude);
        }
        values.push_back(sign * 87.0f);
    }
    std::vector<float> dst(values.size());
    // Only whole vectors are passed, because the tail follows the portable rule and would miss the
    // one-unit bound.
    sse.expNegative(dst.data(), values.data(), values.size() / 4 * 4);
    std::int64_t worst = 0;
    float worstValue = 0.0f;
    for (std::size_t i = 0; i < values.size() / 4 * 4; ++i) {
        const std::int64_t distance = ulpsFromExp(dst[i], -static_cast<double>(values[i]));
        // Keeps the largest error and its input, so a broken kernel gives one message instead of
        // one for each of about a million values.
        if (distance > worst) {
            worst = distance;
            worstValue = values[i];
        }
    }
    EXPECT_LE(worst, 1) << "at " << worstValue;
}

TEST_F(CMnSseFloatKernelsTest, SoftmaxAgreesWithThePortableEntryWithinItsReciprocalPrecision)
{
    for (std::size_t count : { 1, 2, 3, 4, 5, 7, 8, 9, 16, 37 }) {
        const CMnGuardedBuffer<float> src(seededFloats(count, static_cast<unsigned>(count), -20.0f, 20.0f));
        CMnGuardedBuffer<float> dst(count, -1.0f);
        std::vector<float> expected(count);
        sse.softmax(dst.data(), src.data(), count);
        portable.softmax(expected.data(), src.data(), count);
        double sum = 0.0;
        // The relative part of the tolerance covers the reciprocals; the absolute 1e-7 matters for
        // entries so small that their relative bound would be stricter than needed.
        for (std::size_t i = 0; i < count; ++i) {
            // Two hardware reciprocals of about 12 bits each, on any maker's processor.
            EXPECT_NEAR(dst[i], expected[i], 1e-3 * expected[i] + 1e-7) << "count " << count << " index " << i;
            sum += dst[i];
        }
        EXPECT_NEAR(sum, 1.0, 2e-3) << count;
        EXPECT_TRUE(dst.guardIntact());
    }
}

// Whole vectors to the bit: each vector's exponential as expNegative gives it one vector at a time,
// the lane sums taken vector after vector, then the two reciprocals. Rows of every step form and a
// mixture of them; a step that skips, repeats or reorders a vector changes some bits.
TEST_F(CMnSseFloatKernelsTest, SoftmaxWholeVectorsAreTheExponentialsOverTheirOrderedSum)
{
    for (std::size_t count : { 4, 12, 16, 20, 32, 44, 48, 60, 1000 }) {
        const std::vector<float> values = seededFloats(count, static_cast<unsigned>(count) + 7, -20.0f, 20.0f);
        const float maximum = *std::max_element(values.begin(), values.end());
        std::vector<float> expected(count);
        __m128 lanes = _mm_setzero_ps();
        for (std::size_t i = 0; i < count; i += 4) {
            // expNegative computes exp(-x), so passing maximum - value gives exp(value - maximum).
            // The largest value maps to exp(0) = 1 and nothing can overflow.
            float negated[4];
            for (std::size_t k = 0; k < 4; ++k)
                negated[k] = maximum - values[i + k];
            sse.expNegative(&expected[i], negated, 4);
            lanes = _mm_add_ps(lanes, _mm_loadu_ps(&expected[i]));
        }
        float l[4];
        _mm_storeu_ps(l, lanes);
        // Float addition is not associative, so the lanes must be added in exactly this order for
        // the last bits to match.
        const __m128 sum = _mm_set1_ps(((l[1] + l[0]) + l[2]) + l[3]);
        // rcp(rcp(e) * sum) approximates e / sum. The reciprocal's bits may differ between
        // processors, but the expected and the tested values are computed on the same one, so an
        // exact comparison is possible.
        for (std::size_t i = 0; i < count; i += 4)
            _mm_storeu_ps(&expected[i], _mm_rcp_ps(_mm_mul_ps(_mm_rcp_ps(_mm_loadu_ps(&expected[i])), sum)));
        std::vector<float> dst(count);
        sse.softmax(dst.data(), values.data(), count);
        ASSERT_EQ(std::memcmp(dst.data(), expected.data(), count * sizeof(float)), 0) << "count " << count;
    }
}

// A short row of large negative values keeps its peak: its maximum starts at its first value.
TEST_F(CMnSseFloatKernelsTest, SoftmaxOfAShortNegativeRowIsPeaked)
{
    for (std::size_t count : { 1, 2, 3 }) {
        // If the maximum started at 0, the shifted arguments -250 and -200 would both be clamped
        // to -87 and the two values would get equal shares. With the true maximum -200, the first
        // value's share is about exp(-50) and the second's is 1.
        const float src[] = { -250.0f, -200.0f, -300.0f };
        float dst[3];
        float expected[3];
        sse.softmax(dst, src, count);
        portable.softmax(expected, src, count);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_NEAR(dst[i], expected[i], 1e-4 * expected[i]) << count << " " << i;
        EXPECT_FLOAT_EQ(dst[count == 1 ? 0 : 1], 1.0f) << count;
    }
}

} // namespace
