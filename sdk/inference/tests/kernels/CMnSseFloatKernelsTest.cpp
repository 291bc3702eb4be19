#include "CMnGuardedBuffer.h"
#include "MnKernelComparison.h"
#include "MnPortableKernels_p.h"
#include "MnSseKernels_p.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

class CMnSseFloatKernelsTest : public testing::Test {
protected:
    CMnSseFloatKernelsTest()
    {
        fillPortableFloatKernels(portable);
        sse = portable;
        installSseCoreKernels(sse);
    }

    void expectSameResults(std::size_t dstCount, const std::function<void(const CMnFloatKernels&, float*)>& call,
        const std::string& what)
    {
        expectSameOutputs(sse, portable, seededFloats(dstCount, static_cast<unsigned>(dstCount) + 99, -8.0f, 8.0f),
            call, what);
    }

    CMnFloatKernels portable;
    CMnFloatKernels sse;
};

TEST_F(CMnSseFloatKernelsTest, BiasActivationAndLayoutEntriesMatchThePortableEntries)
{
    using Entry = void (*)(float*, const float*, std::size_t, std::size_t);
    for (std::size_t planeSize : { 1, 3, 4, 5, 9 }) {
        for (std::size_t planes : { 1, 2, 3 }) {
            const CMnGuardedBuffer<float> values(seededFloats(4 * planeSize * planes, 3, -8.0f, 8.0f));
            const CMnGuardedBuffer<float> perPlane(seededFloats(4 * planes, 4, -1.0f, 1.0f));
            for (Entry CMnFloatKernels::*entry :
                { &CMnFloatKernels::addBias, &CMnFloatKernels::addBiasRelu, &CMnFloatKernels::addBiasRelu6 }) {
                expectSameResults(4 * planeSize * planes,
                    [&](const CMnFloatKernels& k, float* dst) { (k.*entry)(dst, perPlane.data(), planeSize, planes); },
                    describeCase("bias", planeSize, planes));
            }
            expectSameResults(4 * planeSize * planes,
                [&](const CMnFloatKernels& k, float* dst) {
                    k.preluC4(dst, values.data(), perPlane.data(), planeSize, planes);
                },
                describeCase("preluC4", planeSize, planes));
            expectSameResults(4 * planeSize * planes,
                [&](const CMnFloatKernels& k, float* dst) { k.leakyRelu(dst, values.data(), planeSize * planes, 0.25f); },
                describeCase("leakyRelu", planeSize, planes));
            expectSameResults(4 * planeSize * planes,
                [&](const CMnFloatKernels& k, float* dst) { k.relu6(dst, values.data(), planeSize * planes); },
                describeCase("relu6", planeSize, planes));
            expectSameResults(4,
                [&](const CMnFloatKernels& k, float* dst) { k.reduceMin8(values.data(), dst, planeSize * planes / 2); },
                describeCase("reduceMin8", planeSize, planes));
            expectSameResults(4,
                [&](const CMnFloatKernels& k, float* dst) { k.reduceMax8(values.data(), dst, planeSize * planes / 2); },
                describeCase("reduceMax8", planeSize, planes));
            // Every other unit of the source into every third unit of the destination.
            expectSameResults(12 * (planeSize * planes / 2),
                [&](const CMnFloatKernels& k, float* dst) {
                    k.copyC4(values.data(), dst, 8, 12, planeSize * planes / 2);
                },
                describeCase("copyC4", planeSize, planes));
        }
    }
    for (std::size_t planeSize : { 1, 3, 4, 5, 9 }) {
        for (std::size_t channels : { 1, 3, 4, 5, 8, 9 }) {
            const CMnGuardedBuffer<float> units(seededFloats((channels + 3) / 4 * 4 * planeSize, 5));
            expectSameResults(channels * planeSize,
                [&](const CMnFloatKernels& k, float* dst) { k.unpackC4(dst, units.data(), planeSize, channels); },
                describeCase("unpackC4", planeSize, channels));
        }
    }
}

TEST_F(CMnSseFloatKernelsTest, BiasedActivationsClampAfterTheSum)
{
    float values[] = { 7.0f, -1.0f, 3.0f, 0.25f };
    const float bias[] = { -0.5f, 0.5f, 0.0f, -0.5f };
    sse.addBiasRelu6(values, bias, 1, 1);
    EXPECT_EQ(values[0], 6.0f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[2], 3.0f);
    EXPECT_EQ(values[3], 0.0f);
}

// e^-x in the vector order: x clamped, n rounded to the nearest even integer, 2^n added to the
// exponent bits of the polynomial.
float vectorExpNegative(float value)
{
    const float x = std::min(std::max(-value, -87.0f), 87.0f);
    const float scaled = x * 1.442695f;
    const int n = static_cast<int>(std::nearbyint(scaled));
    const float nLn2 = static_cast<float>(n) * 0.6931472f;
    const float r = x - nLn2;
    float p = r * 0.008333334f;
    p = p + 0.041666668f;
    p = p * r;
    p = p + 0.16666667f;
    p = p * r;
    p = p + 0.5f;
    p = p * r;
    p = p + 1.0f;
    p = p * r;
    p = p + 1.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    bits += static_cast<std::uint32_t>(n) << 23;
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

TEST_F(CMnSseFloatKernelsTest, ExpNegativeRoundsWholeVectorsAndLeavesTheTailToThePortableRule)
{
    for (std::size_t count : { 0, 1, 3, 4, 5, 6, 8, 11, 17 }) {
        std::vector<float> values = seededFloats(count, static_cast<unsigned>(count), -90.0f, 90.0f);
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
            const float expected = i < count / 4 * 4 ? vectorExpNegative(values[i]) : engineExp(-values[i]);
            ASSERT_EQ(dst[i], expected) << "count " << count << " index " << i << " value " << values[i];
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

// The vector rule against the exponential in double precision: the fifth-order polynomial over
// |r| <= ln 2 / 2 and the float ln 2 in the remainder keep it within 1e-5 (about 80 units in the
// last place); a wrong coefficient, rounding or exponent step is far outside.
TEST_F(CMnSseFloatKernelsTest, ExpNegativeStaysCloseToTheExponential)
{
    const std::vector<float> values = seededFloats(4096, 8, -86.0f, 86.0f);
    std::vector<float> dst(values.size());
    sse.expNegative(dst.data(), values.data(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR(dst[i] / std::exp(-static_cast<double>(values[i])), 1.0, 1e-5) << values[i];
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
        for (std::size_t i = 0; i < count; ++i) {
            // Two hardware reciprocals of about 12 bits each, on any maker's processor.
            EXPECT_NEAR(dst[i], expected[i], 1e-3 * expected[i] + 1e-7) << "count " << count << " index " << i;
            sum += dst[i];
        }
        EXPECT_NEAR(sum, 1.0, 2e-3) << count;
        EXPECT_TRUE(dst.guardIntact());
    }
}

// A short row of large negative values keeps its peak: its maximum starts at its first value.
TEST_F(CMnSseFloatKernelsTest, SoftmaxOfAShortNegativeRowIsPeaked)
{
    for (std::size_t count : { 1, 2, 3 }) {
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
