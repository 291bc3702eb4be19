/*
 * Builds small nets of one activation operator in memory, runs them through runNet and checks the
 * results element by element, then checks the logged messages when an operator cannot be created.
 * The callables that add the operator must read "data" and write "out", the names activationNet
 * declares as the net's input and output. runActivation suits tests that need nothing but a flat
 * list of values, while tests that need planes or several batches call runNet with their own
 * dimensions. The log in SNetRun is printed with a failed code check, so a refused net explains
 * itself.
 */
#include "NetRun.h"
#include "NetBuilder.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

using MnNet::OpType;

// A net applying one activation to "data" given in `format`.
std::vector<std::uint8_t> activationNet(const std::vector<int>& dims, MnNet::MnNetDataFormat format,
    const std::function<void(NetBuilder&)>& activation)
{
    NetBuilder builder;
    builder.input("data", dims, MnNet::DataType::DT_FLOAT, format);
    activation(builder);
    return builder.outputs({ "out" }).finish();
}

SNetRun<float> runActivation(const std::vector<float>& values, const std::function<void(NetBuilder&)>& activation,
    int threads = 1, MnNet::MnNetDataFormat format = MnNet::MnNetDataFormat::NCHW)
{
    // Each value becomes a channel of its own, so a list of six values is a tensor of six
    // channels. The PReLU cases rely on this when they set slope counts against channel counts.
    const std::vector<int> dims { 1, static_cast<int>(values.size()), 1, 1 };
    return runNet(activationNet(dims, format, activation), dims, values, threads);
}

TEST(CMnActivationTest, ReluKeepsTheSignOfZeroAndScalesNegatives)
{
    // Ten elements at four threads: two units in the last task, two elements in the tail.
    const std::vector<float> values { -2.0f, -0.0f, 0.0f, 3.0f, -1.0f, 5.0f, -4.0f, 1.0f, -8.0f, 2.0f };
    for (float slope : { 0.0f, 0.25f }) {
        const SNetRun<float> run = runActivation(values, [slope](NetBuilder& b) { b.relu("data", "out", slope); }, 4);
        // ASSERT leaves the test here, so the values of a failed run are not indexed below.
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const float expected = values[i] < 0.0f ? values[i] * slope : values[i];
            // EXPECT_EQ on floats takes -0.0f and 0.0f as equal, so the sign needs its own check.
            // At slope 0 the input -2 expects -2 * 0 = -0.0f; the input -0.0f is not below zero
            // and expects itself.
            EXPECT_EQ(std::signbit(run.values[i]), std::signbit(expected)) << i;
            EXPECT_EQ(run.values[i], expected) << i;
        }
    }
    // A ReLU without its table has slope 0.
    const SNetRun<float> bare = runActivation(values, [](NetBuilder& b) { b.op(OpType::ReLU, { "data" }, { "out" }); });
    ASSERT_EQ(bare.code, CMnErrorCode::NoError) << bare.log;
    // The first input is -2, so slope 0 gives -0.0f: equal to zero, with the sign bit set.
    EXPECT_EQ(bare.values[0], 0.0f);
    EXPECT_TRUE(std::signbit(bare.values[0]));
}

TEST(CMnActivationTest, Relu6AndSigmoid)
{
    // The values lie below, on, between and above the limits 0 and 6.
    const std::vector<float> values { -1.0f, 0.0f, 3.0f, 6.0f, 7.0f };
    SNetRun<float> run = runActivation(values, [](NetBuilder& b) { b.op(OpType::ReLU6, { "data" }, { "out" }); }, 2);
    ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
    EXPECT_EQ(run.values, (std::vector<float> { 0.0f, 0.0f, 3.0f, 6.0f, 6.0f }));

    run = runActivation({ 0.0f, -100.0f, 2.0f }, [](NetBuilder& b) { b.op(OpType::Sigmoid, { "data" }, { "out" }); });
    ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
    EXPECT_EQ(run.values[0], 0.5f);
    // The exponential's argument is clamped: a tiny value, never 0.
    EXPECT_GT(run.values[1], 0.0f);
    // 1 / (1 + e^87) is about 1.6e-38, so the tolerance has to be smaller still. Without the
    // clamp, e^100 would overflow a float and the result would be 0.
    EXPECT_NEAR(run.values[1], 1.0 / (1.0 + std::exp(87.0)), 1e-40);
    // The engine's exponential is a polynomial, good to about 1e-5.
    EXPECT_NEAR(run.values[2], 1.0 / (1.0 + std::exp(-2.0)), 1e-4);
}

TEST(CMnActivationTest, PreluSlopesFollowTheChannels)
{
    const std::vector<int> dims { 2, 3, 4, 5 };
    const std::vector<float> input = seededFloats(2 * 3 * 4 * 5, 9);
    const std::vector<float> slopes { 0.1f, 0.2f, 0.3f };
    // One net serves all three thread counts, so a difference between the runs cannot come from
    // the model.
    const std::vector<std::uint8_t> net = activationNet(
        dims, MnNet::MnNetDataFormat::NC4HW4, [&](NetBuilder& b) { b.prelu("data", "out", 3, slopes); });
    std::vector<float> first;
    for (int threads : { 1, 2, 4 }) {
        const SNetRun<float> run = runNet(net, dims, input, threads);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        for (std::size_t i = 0; i < input.size(); ++i) {
            // A plane holds 4 * 5 = 20 elements, so i / 20 numbers the planes across both batches
            // and % 3 turns that into a channel. Element 65 is in plane 3, channel 0 of the second
            // batch, and takes slope 0.1.
            const float slope = slopes[(i / 20) % 3];
            EXPECT_EQ(run.values[i], input[i] < 0.0f ? input[i] * slope : input[i]) << i;
        }
        // The one-thread run becomes the base. The later runs must equal it byte for byte, which
        // is stricter than comparing floats, where -0.0f equals 0.0f.
        if (first.empty())
            first = run.values;
        EXPECT_EQ(std::memcmp(first.data(), run.values.data(), first.size() * sizeof(float)), 0);
    }
    // One slope: a ReLU with it, on any format.
    const SNetRun<float> single
        = runActivation({ -2.0f, 4.0f }, [](NetBuilder& b) { b.prelu("data", "out", 1, { 0.5f }); });
    ASSERT_EQ(single.code, CMnErrorCode::NoError) << single.log;
    // Two channels share the one slope: -2 * 0.5 = -1, and 4 passes unchanged.
    EXPECT_EQ(single.values, (std::vector<float> { -1.0f, 4.0f }));
}

TEST(CMnActivationTest, PreluWithoutEnoughSlopesGetsNoExecution)
{
    const std::vector<float> values(6, -1.0f);
    // The first case declares six slopes and stores two. The second is complete in itself but does
    // not fit the six channels. The third has no parameter table, and the last shows that a
    // declared count of 0 still needs one value.
    const struct {
        std::function<void(NetBuilder&)> activation;
        std::string message;
    } cases[] = {
        { [](NetBuilder& b) { b.prelu("data", "out", 6, { 0.1f, 0.2f }); }, "Op op1 has 2 slope values where 6 are needed!\n" },
        { [](NetBuilder& b) { b.prelu("data", "out", 3, { 0.1f, 0.2f, 0.3f }); }, "Op op1 has 3 slopes for 6 channels!\n" },
        { [](NetBuilder& b) { b.op(OpType::PReLU, { "data" }, { "out" }); }, "Op op1 has no PRelu parameters!\n" },
        { [](NetBuilder& b) { b.prelu("data", "out", 0, {}); }, "Op op1 has 0 slope values where 1 are needed!\n" },
    };
    for (const auto& c : cases) {
        const SNetRun<float> run
            = runActivation(values, c.activation, 1, MnNet::MnNetDataFormat::NC4HW4);
        EXPECT_NE(run.code, CMnErrorCode::NoError);
        // Position 0 means that the log has to open with this message; "code=2" may follow
        // anywhere after it.
        EXPECT_EQ(run.log.find(c.message), 0u) << run.log;
        EXPECT_NE(run.log.find("code=2"), std::string::npos) << run.log;
    }
}

TEST(CMnActivationTest, PackedChannelGroupsAreCoveredWhole)
{
    // Five channels take two groups of four: the second group's planes come after all of the
    // first's, beyond the count of real elements.
    const std::vector<int> dims { 2, 5, 3, 3 };
    // There are 90 real elements, but five channels padded to eight store 2 * 8 * 9 = 144. The
    // range of -8 to 8 reaches past both limits of ReLU6.
    const std::vector<float> input = seededFloats(2 * 5 * 9, 21, -8.0f, 8.0f);
    const struct {
        std::function<void(NetBuilder&)> activation;
        std::function<double(double)> expected;
    } cases[] = {
        { [](NetBuilder& b) { b.relu("data", "out", 0.5f); }, [](double x) { return x < 0 ? x * 0.5 : x; } },
        { [](NetBuilder& b) { b.op(OpType::ReLU6, { "data" }, { "out" }); },
            [](double x) { return std::clamp(x, 0.0, 6.0); } },
        { [](NetBuilder& b) { b.op(OpType::Sigmoid, { "data" }, { "out" }); },
            [](double x) { return 1.0 / (1.0 + std::exp(-x)); } },
    };
    for (const auto& c : cases) {
        const SNetRun<float> run
            = runNet(activationNet(dims, MnNet::MnNetDataFormat::NC4HW4, c.activation), dims, input, 2);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        for (std::size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR(run.values[i], c.expected(input[i]), 1e-4) << i;
    }
}

TEST(CMnActivationTest, IntegerInputsAreRefusedRatherThanReadAsFloats)
{
    // Three channels match the three PReLU slopes and 3 * 4 * 4 = 48 matches the bytes supplied,
    // so the sizes agree and the element type is what gets refused.
    const std::vector<int> dims { 1, 3, 4, 4 };
    const std::function<void(NetBuilder&)> activations[] = {
        [](NetBuilder& b) { b.relu("data", "out", 0.0f); },
        [](NetBuilder& b) { b.prelu("data", "out", 3, { 0.1f, 0.2f, 0.3f }); },
        [](NetBuilder& b) { b.op(OpType::ReLU6, { "data" }, { "out" }); },
        [](NetBuilder& b) { b.op(OpType::Sigmoid, { "data" }, { "out" }); },
    };
    for (const auto& activation : activations) {
        NetBuilder builder;
        builder.input("data", dims, MnNet::DataType::DT_INT8);
        activation(builder);
        const SNetRun<std::int8_t> run
            = runNet(builder.outputs({ "out" }).finish(), dims, std::vector<std::int8_t>(48, -3), 1);
        EXPECT_NE(run.code, CMnErrorCode::NoError);
        EXPECT_EQ(run.log.find("Op op1 needs float input!\n"), 0u) << run.log;
    }
}

} // namespace
