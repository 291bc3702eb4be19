/*
 * Runs two small networks in whole sessions and compares the results with the same arithmetic
 * written out in the tests. The float chain is held to a double-precision reference, within a
 * tolerance except for its integer output; the int8 chain is compared exactly. Both tests build
 * the model once, then for each thread count create a session, copy the inputs in, run, and read
 * the outputs back as host tensors. The inputs stay the same for every thread count, so the
 * expected values do too.
 */
#include "CMnInterpreter.h"
#include "CMnSchedule.h"
#include "CMnSession.h"
#include "NetBuilder.h"
#include "NetRun.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using MnNet::DataType;
using MnNet::MnNetDataFormat;
using MnNet::OpParameter;
using MnNet::OpType;
using Format = CMnDimensionFormat;

// Goes through an NCHW host tensor, as the input's own layout may differ. The element type must
// fit the data behind the untyped pointer, and the data must fill the shape. A failed ASSERT
// leaves this function alone, not the test that called it.
void fillInput(
    CMnSession& session, const char* name, const std::vector<int>& shape, CMnElementType type, const void* values)
{
    CMnTensor* input = session.getInput(name);
    ASSERT_NE(input, nullptr) << name;
    CMnRefPtr<CMnTensor> host(CMnTensor::create(shape, type, const_cast<void*>(values), Format::NCHW));
    ASSERT_TRUE(input->copyFromHostTensor(*host)) << name;
}

// Gives a host copy in NCHW order, so that callers can index it by plain arithmetic. An unknown
// name gives an empty reference, which callers check before they read from it.
CMnRefPtr<CMnTensor> readOutput(CMnSession& session, const char* name)
{
    CMnTensor* output = session.getOutput(name);
    EXPECT_NE(output, nullptr) << name;
    if (!output)
        return {};
    CMnRefPtr<CMnTensor> host(new CMnTensor(*output, Format::NCHW, true));
    EXPECT_TRUE(output->copyToHostTensor(*host)) << name;
    return host;
}

// One factor and one offset for each of the 3 channels. With x within 6 and bias within 3 of zero,
// z = 2x + bias stays within 15 and channel 0 lands between -0.25 and 1.25, so the softmax sees
// moderate values and does not saturate.
const std::vector<float> kScales = { 0.05f, -0.04f, 0.03f };
const std::vector<float> kBiases = { 0.5f, -1.0f, 2.0f };

// x [2, 3, 4] plus a row broadcast of [4], summed with x again, scaled per channel, softmax over the
// channels, rows picked by index; and the sum cast to int32.
std::vector<std::uint8_t> floatChain()
{
    NetBuilder net;
    net.input("x", { 2, 3, 4 }, DataType::DT_FLOAT, MnNetDataFormat::NCHW)
        .input("bias", { 4 }, DataType::DT_FLOAT, MnNetDataFormat::NCHW)
        .input("idx", { 3 }, DataType::DT_INT32, MnNetDataFormat::NCHW);
    auto& b = net.builder();
    net.op(OpType::BinaryOp, { "x", "bias" }, { "y" }, OpParameter::BinaryOp, MnNet::CreateBinaryOp(b, 0).Union());
    // z has two readers, Scale and the Cast at the end of the chain, so its contents must survive
    // the Softmax and Gather between them.
    net.op(OpType::Eltwise, { "y", "x" }, { "z" }, OpParameter::Eltwise,
        MnNet::CreateEltwise(b, MnNet::EltwiseType::SUM).Union());
    net.op(OpType::Scale, { "z" }, { "w" }, OpParameter::Scale,
        MnNet::CreateScale(b, b.CreateVector(kScales), b.CreateVector(kBiases)).Union());
    net.op(OpType::Softmax, { "w" }, { "s" }, OpParameter::Axis, MnNet::CreateAxis(b, 1).Union());
    net.op(OpType::Gather, { "s", "idx" }, { "g" });
    net.op(OpType::Cast, { "z" }, { "zi" }, OpParameter::CastParam,
        MnNet::CreateCastParam(b, DataType::DT_FLOAT, DataType::DT_INT32).Union());
    return net.outputs({ "g", "zi" }).finish();
}

TEST(MnElementwiseNetTest, AFloatChainMatchesTheDoubleReference)
{
    SNetModel model { floatChain() };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    ASSERT_TRUE(interpreter);
    const std::vector<float> x = seededFloats(24, 21, -6, 6);
    const std::vector<float> bias = seededFloats(4, 22, -3, 3);
    // Row 1 is taken twice from an input of two rows, so the result grows to 3 x 3 x 4 and its
    // first and last rows are equal.
    const std::vector<std::int32_t> idx = { 1, 0, 1 };
    // The double-precision reference of every stage.
    std::vector<double> z(24);
    std::vector<double> s(24);
    // The index i % 4 repeats the four bias values along the last axis, which is the broadcast of
    // the BinaryOp.
    for (int i = 0; i < 24; ++i)
        z[static_cast<std::size_t>(i)]
            = (double(x[static_cast<std::size_t>(i)]) + bias[static_cast<std::size_t>(i % 4)])
            + x[static_cast<std::size_t>(i)];
    for (int n = 0; n < 2; ++n)
        for (int j = 0; j < 4; ++j) {
            double w[3];
            // The softmax runs over the 3 channels at a fixed batch n and position j, whose values
            // lie 4 apart: n = 1, c = 2, j = 3 is element 23. Starting at minus infinity, m ends
            // as the largest of the three and keeps each exp at or below 1.
            double m = -INFINITY;
            for (int c = 0; c < 3; ++c) {
                w[c] = z[static_cast<std::size_t>((n * 3 + c) * 4 + j)] * kScales[static_cast<std::size_t>(c)]
                    + kBiases[static_cast<std::size_t>(c)];
                m = std::max(m, w[c]);
            }
            double sum = 0;
            for (double v : w)
                sum += std::exp(v - m);
            for (int c = 0; c < 3; ++c)
                s[static_cast<std::size_t>((n * 3 + c) * 4 + j)] = std::exp(w[c] - m) / sum;
        }
    for (int threads : { 1, 2, 4 }) {
        CMnScheduleConfig config;
        config.numThread = threads;
        CMnRefPtr<CMnSession> session(interpreter->createSession(config));
        ASSERT_TRUE(session);
        fillInput(*session, "x", { 2, 3, 4 }, kFloat, x.data());
        fillInput(*session, "bias", { 4 }, kFloat, bias.data());
        fillInput(*session, "idx", { 3 }, kInt32, idx.data());
        ASSERT_EQ(session->run(), CMnErrorCode::NoError);
        CMnRefPtr<CMnTensor> g = readOutput(*session, "g");
        CMnRefPtr<CMnTensor> zi = readOutput(*session, "zi");
        ASSERT_TRUE(g && zi);
        ASSERT_EQ(g->shape(), (std::vector<int> { 3, 3, 4 }));
        // A gathered row is a whole batch entry of 3 x 4 = 12 values.
        for (int r = 0; r < 3; ++r)
            for (int e = 0; e < 12; ++e)
                ASSERT_NEAR(g->host<float>()[r * 12 + e],
                    s[static_cast<std::size_t>(idx[static_cast<std::size_t>(r)] * 12 + e)], 1e-5)
                    << r << "," << e << " threads " << threads;
        // The cast drops the fraction toward zero, so -2.7 gives -2. As the comparison is exact,
        // new seeds must not put a z so close to a whole number that the float and double sums
        // fall on different sides of it.
        for (int i = 0; i < 24; ++i)
            ASSERT_EQ(
                zi->host<std::int32_t>()[i], static_cast<std::int32_t>(std::trunc(z[static_cast<std::size_t>(i)])))
                << i;
    }
}

// Two float inputs quantised per channel, added as int8 and turned back into floats.
std::vector<std::uint8_t> int8RoundTrip(const std::vector<float>& toInt8, const std::vector<float>& s0,
    const std::vector<float>& s1, const std::vector<float>& so, const std::vector<float>& toFloat)
{
    NetBuilder net;
    net.input("a", { 1, 5, 2, 3 }).input("b", { 1, 5, 2, 3 });
    auto& b = net.builder();
    auto quantization = [&](const std::vector<float>& scales) { return tensorScales(b, scales); };
    net.op(OpType::FloatToInt8, { "a" }, { "qa" }, OpParameter::QuantizedFloatParam, quantization(toInt8).Union());
    net.op(OpType::FloatToInt8, { "b" }, { "qb" }, OpParameter::QuantizedFloatParam, quantization(toInt8).Union());
    // These tables are finished before CreateEltwiseInt8 starts its own, which then holds their
    // offsets.
    const auto q0 = quantization(s0);
    const auto q1 = quantization(s1);
    const auto qo = quantization(so);
    net.op(OpType::EltwiseInt8, { "qa", "qb" }, { "qs" }, OpParameter::EltwiseInt8,
        MnNet::CreateEltwiseInt8(b, MnNet::EltwiseType::SUM, q0, q1, qo).Union());
    net.op(OpType::Int8ToFloat, { "qs" }, { "out" }, OpParameter::QuantizedFloatParam, quantization(toFloat).Union());
    return net.outputs({ "out" }).finish();
}

// Rounds halves away from zero, then clamps: 2.5 gives 3, -2.5 gives -3, 200 gives 127. The range
// is symmetric, so -128 does not occur. The clamp must precede the cast, since converting a float
// outside the int8 range is undefined.
std::int8_t roundedInt8(float value)
{
    const float rounded = std::copysign(std::trunc(std::fabs(value) + 0.5f), value);
    return static_cast<std::int8_t>(std::min(127.0f, std::max(-127.0f, rounded)));
}

TEST(MnElementwiseNetTest, AnInt8RoundTripMatchesTheReferenceExactly)
{
    // One scale per channel. s0 is the inverse of toInt8, so is half of toInt8, and toFloat is the
    // inverse of so; the int8 sum is thus the mean of the two quantised inputs. An input near 8 in
    // the last channel scales to about 144, which the quantisation clamps to 127.
    const std::vector<float> toInt8 = { 10, 12, 14, 16, 18 };
    const std::vector<float> s0 = { 0.1f, 1.0f / 12, 1.0f / 14, 0.0625f, 1.0f / 18 };
    const std::vector<float> so = { 5, 6, 7, 8, 9 };
    const std::vector<float> toFloat = { 0.2f, 1.0f / 6, 1.0f / 7, 0.125f, 1.0f / 9 };
    SNetModel model { int8RoundTrip(toInt8, s0, s0, so, toFloat) };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    ASSERT_TRUE(interpreter);
    const std::vector<float> a = seededFloats(30, 31, -8, 8);
    const std::vector<float> bValues = seededFloats(30, 32, -8, 8);
    for (int threads : { 1, 3 }) {
        CMnScheduleConfig config;
        config.numThread = threads;
        CMnRefPtr<CMnSession> session(interpreter->createSession(config));
        ASSERT_TRUE(session);
        fillInput(*session, "a", { 1, 5, 2, 3 }, kFloat, a.data());
        fillInput(*session, "b", { 1, 5, 2, 3 }, kFloat, bValues.data());
        ASSERT_EQ(session->run(), CMnErrorCode::NoError);
        CMnRefPtr<CMnTensor> out = readOutput(*session, "out");
        ASSERT_TRUE(out);
        for (int i = 0; i < 30; ++i) {
            // Each channel holds 2 x 3 = 6 values: i = 13 lies in channel 2.
            const auto c = static_cast<std::size_t>(i / 6);
            const std::int8_t qa = roundedInt8(a[static_cast<std::size_t>(i)] * toInt8[c]);
            const std::int8_t qb = roundedInt8(bValues[static_cast<std::size_t>(i)] * toInt8[c]);
            // Unlike the quantisation, the sum is cut toward zero, not rounded. In channel 0, qa =
            // 30 and qb = 25 give (3 + 2.5) * 5 = 27.5, stored as 27, and the output is 27 * 0.2 =
            // 5.4.
            const float added = (qa * s0[c] + qb * s0[c]) * so[c];
            const auto sum = static_cast<std::int8_t>(std::min(127.0f, std::max(-127.0f, added)));
            // Compared for equality, so the float arithmetic above must keep its order and
            // precision: regrouping can move a sum across a whole number and change the result by
            // a full step.
            ASSERT_EQ(out->host<float>()[i], sum * toFloat[c]) << i << " threads " << threads;
        }
    }
}

} // namespace
