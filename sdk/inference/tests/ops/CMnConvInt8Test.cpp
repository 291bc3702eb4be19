/*
 * Compares the INT8 convolution and depthwise convolution byte for byte with a reference, and pins
 * down rounding, clamping and the refusal of incomplete tables. expectMatchesReference ties the
 * helpers together: it sizes and seeds the weights, computes the expected bytes once, then runs
 * one net at several thread counts. Everything random follows from a single seed, which a value
 * mismatch prints, so a failing case can be repeated.
 */
#include "LayerReference.h"
#include "NetRun.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using MnNet::OpType;
using MnNet::PadMode;

std::vector<std::uint8_t> quantizedNet(
    OpType type, const SPlaneShape& shape, const SConvolutionSettings& settings, const SQuantizedWeights& weights)
{
    return NetBuilder()
        .input("data", shape.dims(), MnNet::DataType::DT_INT8)
        .quantizedConvolution(type, "data", "out", settings, weights)
        .outputs({ "out" })
        .finish();
}

// Weights, scales and biases come from seed, seed + 1 and seed + 2. `weights` is the total number
// of weights, while `outputs` sets how many scales and biases there are, one pair per output
// channel.
SQuantizedWeights seededWeights(std::size_t weights, int outputs, unsigned seed)
{
    // The empty braces hold the place of the bias list, which is filled below from floats cut
    // toward zero to integers.
    SQuantizedWeights q { seededInt8(weights, seed), {}, seededFloats(static_cast<std::size_t>(outputs), seed + 1, 0.0005f, 0.004f) };
    for (float value : seededFloats(static_cast<std::size_t>(outputs), seed + 2, -3000.0f, 3000.0f))
        q.bias.push_back(static_cast<std::int32_t>(value));
    return q;
}

// The layer at 1, 2 and 4 threads: exactly the reference's bytes each time.
void expectMatchesReference(OpType type, const SPlaneShape& shape, const SConvolutionSettings& settings, unsigned seed)
{
    const int groups = type == OpType::DepthwiseConvInt8 ? shape.channels : 1;
    // A depthwise layer has one group per channel, so channels / groups is 1 and six outputs under
    // a 3 x 3 window need 6 * 9 = 54 weights. The plain convolution has one group, and the same
    // window over six input channels needs 6 * 6 * 9 = 324.
    const SQuantizedWeights weights = seededWeights(static_cast<std::size_t>(settings.outputCount)
            * (shape.channels / groups) * settings.kernelX * settings.kernelY,
        settings.outputCount, seed);
    const std::vector<std::int8_t> input = seededInt8(shape.count(), seed + 5);
    // Filled in by the reference call below, and then used to check the shape the net reports.
    SPlaneShape outputShape;
    const std::vector<std::int8_t> expected
        = referenceQuantizedConvolution(input, shape, settings, weights, groups, outputShape);
    const std::vector<std::uint8_t> net = quantizedNet(type, shape, settings, weights);
    for (int threads : { 1, 2, 4 }) {
        const SNetRun<std::int8_t> run = runNet(net, shape.dims(), input, threads);
        // An ASSERT leaves this function alone, not the calling test, so the caller's loop still
        // goes on to its next case.
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        // The shape is checked before the values, because the loop below indexes the run by the
        // reference's size.
        ASSERT_EQ(run.shape, outputShape.dims());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(run.values[i], expected[i]) << "seed " << seed << " at " << i << ", " << threads << " threads";
    }
}

TEST(CMnConvInt8Test, RequantizationRoundsAwayFromZeroAndClamps)
{
    // One input channel of value 10 under a 1 x 1 weight of 100: an accumulator of 1000.
    const SPlaneShape shape { 1, 1, 1, 1 };
    // The bias joins the 1000 before scaling. With -200 the sum 800 gives 80 at scale 0.1, and 400
    // at 0.5, which is clamped to 127. With -1255, -255 * 0.5 = -127.5 rounds away to -128 and is
    // clamped to -127, so -128 is not produced. The last two are ties: 2.5 becomes 3 and -2.5
    // becomes -3.
    const struct {
        std::int32_t bias;
        float scale;
        std::int8_t expected;
    } cases[] = { { -200, 0.1f, 80 }, { -200, 0.5f, 127 }, { -1255, 0.5f, -127 }, { -995, 0.5f, 3 }, { -1005, 0.5f, -3 } };
    for (const auto& c : cases) {
        const SQuantizedWeights weights { { 100 }, { c.bias }, { c.scale } };
        const SNetRun<std::int8_t> run
            = runNet(quantizedNet(OpType::ConvInt8, shape, convolutionWindow(1, 1, 1, 0, PadMode::CAFFE, 1), weights),
                shape.dims(), std::vector<std::int8_t> { 10 }, 1);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        EXPECT_EQ(run.values, (std::vector<std::int8_t> { c.expected })) << c.bias << " " << c.scale;
    }
}

TEST(CMnConvInt8Test, ConvolutionsMatchTheReference)
{
    SConvolutionSettings relu6 = convolutionWindow(3, 2, 1, 1, PadMode::CAFFE, 6);
    relu6.relu6 = true;
    // The 4 x 4 input with padding 4 gives a 4 + 8 - 3 + 1 = 10 wide output. Its first window
    // covers positions -4 to -2, so the bias alone decides the result there.
    const struct {
        SPlaneShape shape;
        SConvolutionSettings settings;
    } cases[] = {
        // A 9 x 1 output: the last tile holds one pixel.
        { { 1, 3, 1, 9 }, convolutionWindow(1, 1, 1, 0, PadMode::CAFFE, 5) },
        { { 1, 8, 5, 5 }, convolutionWindow(1, 1, 1, 0, PadMode::CAFFE, 4) },
        { { 1, 12, 4, 6 }, convolutionWindow(1, 1, 1, 0, PadMode::CAFFE, 7) },
        { { 2, 5, 9, 8 }, convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 8) },
        { { 1, 6, 11, 10 }, relu6 },
        { { 1, 4, 10, 10 }, convolutionWindow(5, 2, 2, 0, PadMode::SAME, 3) },
        { { 1, 3, 4, 4 }, convolutionWindow(3, 1, 1, 4, PadMode::CAFFE, 4) },
        // Enough input channels for a tap's groups to be gathered four at a time: at every tap (32)
        // and only where a tap's groups start a unit (20).
        { { 2, 32, 6, 5 }, convolutionWindow(3, 1, 2, 2, PadMode::CAFFE, 5) },
        { { 1, 20, 7, 9 }, convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 6) },
    };
    // The cases get seeds 207, 214 and so on. Each uses its seed plus 0, 1, 2 and 5, so a step of
    // 7 keeps the cases from sharing a generator seed.
    unsigned seed = 200;
    for (const auto& c : cases)
        expectMatchesReference(OpType::ConvInt8, c.shape, c.settings, seed += 7);
}

TEST(CMnConvInt8Test, DepthwiseConvolutionsMatchTheReference)
{
    // The window helper sets one stride for both axes; here just one axis is changed. On the 11 x
    // 9 input, `rows` gives 6 x 9 and `columns` 11 x 5, so swapped strides would already show in
    // the output shape.
    SConvolutionSettings rows = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 6);
    rows.strideY = 2;
    SConvolutionSettings columns = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 6);
    columns.strideX = 2;
    columns.relu = true;
    const struct {
        SPlaneShape shape;
        SConvolutionSettings settings;
    } cases[] = {
        { { 1, 6, 9, 10 }, convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 6) },
        { { 2, 6, 11, 9 }, rows },
        { { 1, 6, 11, 9 }, columns },
        { { 1, 5, 12, 12 }, convolutionWindow(5, 2, 1, 2, PadMode::SAME, 5) },
        { { 1, 7, 12, 12 }, convolutionWindow(3, 1, 2, 2, PadMode::CAFFE, 7) },
        { { 1, 4, 3, 3 }, convolutionWindow(3, 1, 1, 4, PadMode::CAFFE, 4) },
    };
    unsigned seed = 300;
    for (const auto& c : cases)
        expectMatchesReference(OpType::DepthwiseConvInt8, c.shape, c.settings, seed += 7);
}

TEST(CMnConvInt8Test, CreationRefusesShortTables)
{
    const SPlaneShape shape { 1, 6, 5, 5 };
    const std::vector<std::int8_t> input(shape.count(), 1);
    const SConvolutionSettings settings = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 6);
    const SQuantizedWeights depthwise = seededWeights(6 * 9, 6, 1);
    const SQuantizedWeights full = seededWeights(6 * 6 * 9, 6, 2);
    // Takes the weights by value, so the originals stay whole; `full` is used again uncut further
    // down. `which` selects the list: 0 for weights, 1 for biases, anything else for scales.
    const auto shortened = [](SQuantizedWeights weights, int which) {
        if (which == 0)
            weights.weight.pop_back();
        else if (which == 1)
            weights.bias.pop_back();
        else
            weights.scale.resize(2);
        return weights;
    };
    const struct {
        OpType type;
        SQuantizedWeights weights;
        std::string message;
    } cases[] = {
        { OpType::DepthwiseConvInt8, shortened(depthwise, 0), "Op op1 has 53 weight values where 54 are needed!\n" },
        { OpType::DepthwiseConvInt8, shortened(depthwise, 1), "Op op1 has 5 bias values where 6 are needed!\n" },
        { OpType::DepthwiseConvInt8, shortened(depthwise, 2), "Op op1 has 2 scale values where 6 are needed!\n" },
        { OpType::ConvInt8, shortened(full, 0), "Op op1 has 323 weight values where 324 are needed!\n" },
        { OpType::ConvInt8, shortened(full, 2), "Op op1 has 2 scale values where 6 are needed!\n" },
    };
    for (const auto& c : cases) {
        const SNetRun<std::int8_t> run = runNet(quantizedNet(c.type, shape, settings, c.weights), shape.dims(), input, 2);
        EXPECT_NE(run.code, CMnErrorCode::NoError);
        EXPECT_EQ(run.log.find(c.message), 0u) << run.log;
        EXPECT_NE(run.log.find("code=2"), std::string::npos) << run.log;
    }
    // A window whose weight count overflows 64 bits needs more weights than any table holds.
    const SConvolutionSettings vast = convolutionWindow(2147483647, 1, 1, 0, PadMode::SAME, 6);
    for (OpType type : { OpType::DepthwiseConvInt8, OpType::ConvInt8 }) {
        const SNetRun<std::int8_t> run = runNet(quantizedNet(type, shape, vast, full), shape.dims(), input, 2);
        EXPECT_NE(run.code, CMnErrorCode::NoError);
        EXPECT_EQ(run.log.find("Op op1 has 324 weight values where 9223372036854775807 are needed!\n"), 0u) << run.log;
    }
    // No quantization table at all.
    const std::vector<std::uint8_t> bare = NetBuilder()
                                               .input("data", shape.dims(), MnNet::DataType::DT_INT8)
                                               .convolution(OpType::ConvInt8, { "data" }, "out", settings, {}, {})
                                               .outputs({ "out" })
                                               .finish();
    // The net gives the INT8 operator a convolution with empty weight and bias lists, yet the log
    // must name the missing quantization and not a short count.
    const SNetRun<std::int8_t> run = runNet(bare, shape.dims(), input, 1);
    EXPECT_EQ(run.log.find("Op op1 has no symmetric quantization!\n"), 0u) << run.log;
}

} // namespace
