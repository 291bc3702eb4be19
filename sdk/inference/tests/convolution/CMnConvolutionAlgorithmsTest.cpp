/*
 * Compares the output of the float convolution algorithms with reference results. The
 * parameterised tests run under two kernel sets; four of them build a one-layer net per case and
 * hand it to expectAlgorithmMatchesReference, which allows a small tolerance, while the negative
 * padding test drives an execution directly. A separate test constructs the tiled executor itself
 * and demands the exact bits that tiledSumInOrder predicts. Inputs, weights and biases come from
 * seeds, so a failing case can be repeated. Which algorithm was picked is not checked here, just
 * its numbers.
 */
#include "CMnConvolution1x1Strassen.h"
#include "CMnConvolutionTiledExecutor.h"
#include "CMnKernels.h"
#include "CMnTestOps.h"
#include "LayerReference.h"
#include "MnConvolutionChooser.h"
#include "NetRun.h"
#include "SMnCoreKernels.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using MnNet::OpType;
using MnNet::PadMode;

// Every algorithm under the SSE kernels and under the portable ones, whose tile shape differs.
class CMnConvolutionAlgorithmsTest : public ::testing::TestWithParam<CMnKernels::EMnKernelSet> {
protected:
    void SetUp() override { CMnKernels::initTables(GetParam()); }
    // The tables outlive a test, so they are set again without the parameter. The bit-for-bit test
    // further down is not parameterised and runs under whatever tables are in place.
    void TearDown() override { CMnKernels::initTables(); }
};

// Cases are written as nested braces, so the order of these two members matters. The second number
// of a shape is its channel count.
struct SAlgorithmCase {
    SPlaneShape input;
    SConvolutionSettings settings;
};

// One number serves both axes. A case whose axes differ overwrites single fields afterwards, as
// `oblong` does.
SConvolutionSettings algorithmWindow(int kernel, int stride, int dilate, int pad, PadMode mode, int outputs)
{
    return convolutionWindow(kernel, stride, dilate, pad, mode, outputs);
}

// Takes the settings by value, so the window passed in stays as it was and calls can be nested
// inside a case table.
SConvolutionSettings withPads(SConvolutionSettings settings, std::vector<int> pads)
{
    settings.pads = std::move(pads);
    return settings;
}

// Both flags may be set at once. The tiled, pointwise and depthwise tests each hold such a case,
// so the engine and the reference must agree on which limit wins.
SConvolutionSettings withActivation(SConvolutionSettings settings, bool relu, bool relu6)
{
    settings.relu = relu;
    settings.relu6 = relu6;
    return settings;
}

// Runs the case as a net at 1 and 4 threads: within 1e-4 relative of the double-precision reference,
// or within `ofLargest` of the largest output. Winograd needs that: its transforms round at the scale
// of the whole block, most of all in the last row and column of a large block. The bits may differ
// between thread counts, which change how a product is split.
void expectAlgorithmMatchesReference(
    const SAlgorithmCase& c, unsigned seed, double ofLargest = 0.0, OpType type = OpType::Convolution)
{
    // A depthwise layer has one group per channel, so each output has a single plane of weights: 6
    // channels and 6 outputs at 3x3 take 6 * 1 * 9 = 54 weights. An ordinary layer of 3 channels
    // and 4 outputs takes 4 * 3 * 9 = 108.
    const int groups = type == OpType::ConvolutionDepthwise ? c.input.channels : 1;
    const std::size_t weightCount = static_cast<std::size_t>(c.settings.outputCount) * (c.input.channels / groups)
        * c.settings.kernelX * c.settings.kernelY;
    // Three seeds in a row are used up here, which is why callers step by 3: no two cases of a
    // test share a stream.
    const std::vector<float> input = seededFloats(c.input.count(), seed);
    const std::vector<float> weight = seededFloats(weightCount, seed + 1, -1.0f, 1.0f);
    const std::vector<float> bias = seededFloats(static_cast<std::size_t>(c.settings.outputCount), seed + 2);
    const std::vector<std::uint8_t> net = NetBuilder()
                                              .input("data", c.input.dims())
                                              .convolution(type, { "data" }, "out", c.settings, weight, bias)
                                              .outputs({ "out" })
                                              .finish();
    SPlaneShape outputShape;
    // Also fills outputShape, against which the shape of the run is checked below before any value
    // is read.
    const std::vector<double> expected
        = referenceConvolution(input, c.input, c.settings, weight, bias, groups, outputShape);
    // Largest magnitude over the whole output. It has no effect while ofLargest is 0.
    double scale = 0.0;
    for (double value : expected)
        scale = std::max(scale, std::fabs(value));
    for (int threads : { 1, 4 }) {
        const SNetRun<float> run = runNet(net, c.input.dims(), input, threads);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        ASSERT_EQ(run.shape, outputShape.dims());
        // An expected 50 may be off by 0.005, and an expected 0.2 by 1e-4, since the relative part
        // never drops below that of 1. With ofLargest at 1e-3 and a largest output of 80, the
        // bound rises to 0.08 for both. A failed ASSERT leaves this function but not its caller,
        // which goes on to the next case.
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(
                run.values[i], expected[i], std::max(1e-4 * std::max(1.0, std::fabs(expected[i])), ofLargest * scale))
                << "value " << i << " at " << threads << " threads";
    }
}

TEST_P(CMnConvolutionAlgorithmsTest, TiledConvolutionsMatchTheReference)
{
    // Kernel 5 wide and 3 high, stride 1 across and 3 down, padding 2 across and none down: with
    // each pair unequal, code that swaps the axes cannot match the reference.
    SConvolutionSettings oblong = algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 5);
    oblong.kernelX = 5;
    oblong.strideY = 3;
    oblong.padX = 2;
    // The first case has 3 * 3 = 9 output pixels. The second has 5 * 5 = 25, one more than a
    // multiple of 12 and of 8. The rest vary stride, dilation, padding mode, batch and activation,
    // with channel counts that often are not multiples of 4.
    const SAlgorithmCase cases[] = {
        // A plane smaller than one tile, and one whose last tile holds a single pixel.
        { { 1, 3, 5, 5 }, algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 4) },
        { { 1, 5, 7, 7 }, algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 6) },
        { { 2, 5, 13, 11 }, algorithmWindow(3, 2, 1, 1, PadMode::CAFFE, 7) },
        { { 1, 6, 11, 10 }, algorithmWindow(5, 1, 1, 2, PadMode::SAME, 3) },
        { { 1, 7, 17, 15 }, algorithmWindow(5, 2, 2, 0, PadMode::SAME, 9) },
        { { 1, 4, 12, 13 }, algorithmWindow(3, 3, 2, 0, PadMode::VALID, 8) },
        { { 1, 5, 9, 9 }, withPads(algorithmWindow(3, 2, 1, 0, PadMode::CAFFE, 5), { 0, 1, 2, 1 }) },
        { { 1, 2, 9, 11 }, oblong },
        { { 1, 3, 10, 9 }, withActivation(algorithmWindow(3, 1, 1, 1, PadMode::CAFFE, 6), true, false) },
        { { 2, 6, 9, 9 }, withActivation(algorithmWindow(3, 1, 1, 1, PadMode::CAFFE, 5), false, true) },
        { { 1, 6, 9, 9 }, withActivation(algorithmWindow(5, 1, 1, 2, PadMode::CAFFE, 5), true, true) },
    };
    unsigned seed = 100;
    for (const SAlgorithmCase& c : cases) {
        // The trace shows the seed before the step below: the case reported as 100 draws its
        // input, weights and bias from 103, 104 and 105.
        SCOPED_TRACE(::testing::Message() << "case with seed " << seed);
        expectAlgorithmMatchesReference(c, seed += 3);
    }
}

TEST_P(CMnConvolutionAlgorithmsTest, WinogradConvolutionsMatchTheReference)
{
    // Sizes the chooser gives Winograd for at 1 and 4 threads, with block sizes 2 to 6 and outputs
    // that are not multiples of the block.
    const SAlgorithmCase cases[] = {
        { { 1, 6, 30, 30 }, algorithmWindow(3, 1, 1, 1, PadMode::CAFFE, 7) },
        { { 1, 16, 30, 29 }, withActivation(algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 18), false, true) },
        { { 2, 12, 27, 27 }, withActivation(algorithmWindow(3, 1, 1, 1, PadMode::SAME, 10), true, false) },
        { { 1, 9, 31, 33 }, algorithmWindow(5, 1, 1, 2, PadMode::CAFFE, 13) },
        { { 1, 16, 60, 60 }, withPads(algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 16), { 1, 0, 1, 0 }) },
    };
    unsigned seed = 300;
    for (const SAlgorithmCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case with seed " << seed);
        // The wider bound goes to this test alone. With a largest output of 200 it accepts an
        // error of 0.2 in any value, however small that value is.
        expectAlgorithmMatchesReference(c, seed += 3, 1e-3);
    }
}

TEST_P(CMnConvolutionAlgorithmsTest, PointwiseConvolutionsMatchTheReference)
{
    // A 1x1 kernel reads one pixel per output, so padding yields outputs with no input under them.
    // The 7x7 plane with padding 1 becomes 9x9, and its border must hold the bias alone.
    const SAlgorithmCase cases[] = {
        // In place: no gather.
        { { 1, 3, 9, 7 }, algorithmWindow(1, 1, 1, 0, PadMode::CAFFE, 5) },
        { { 2, 6, 8, 8 }, algorithmWindow(1, 1, 1, 0, PadMode::CAFFE, 7) },
        { { 1, 5, 10, 10 }, algorithmWindow(1, 2, 1, 0, PadMode::CAFFE, 6) },
        { { 1, 5, 9, 11 }, algorithmWindow(1, 3, 1, 1, PadMode::CAFFE, 9) },
        { { 2, 4, 7, 7 }, algorithmWindow(1, 1, 1, 1, PadMode::CAFFE, 4) },
        { { 1, 4, 9, 9 }, algorithmWindow(1, 2, 1, 0, PadMode::SAME, 4) },
        // Enough pixels to split them over the units, and a layer deep and wide enough for a split level.
        { { 1, 8, 30, 30 }, withActivation(algorithmWindow(1, 1, 1, 0, PadMode::CAFFE, 12), true, false) },
        { { 1, 256, 16, 12 }, withActivation(algorithmWindow(1, 1, 1, 0, PadMode::CAFFE, 256), false, true) },
        { { 2, 64, 7, 7 }, withActivation(algorithmWindow(1, 2, 1, 0, PadMode::CAFFE, 20), true, true) },
    };
    unsigned seed = 200;
    for (const SAlgorithmCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case with seed " << seed);
        expectAlgorithmMatchesReference(c, seed += 3);
    }
}

TEST_P(CMnConvolutionAlgorithmsTest, Depthwise3x3ConvolutionsMatchTheReference)
{
    // Output counts equal the channel counts, as the groups demand. In the 1x1 plane just the
    // centre tap of nine falls inside the input, and with padding 2 a corner output likewise sees
    // a single pixel.
    const SAlgorithmCase cases[] = {
        { { 1, 4, 8, 8 }, algorithmWindow(3, 1, 1, 1, PadMode::CAFFE, 4) },
        { { 1, 6, 1, 1 }, algorithmWindow(3, 1, 1, 1, PadMode::CAFFE, 6) },
        { { 2, 5, 9, 5 }, algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 5) },
        { { 1, 7, 12, 11 }, withActivation(algorithmWindow(3, 1, 1, 2, PadMode::CAFFE, 7), false, true) },
        { { 1, 9, 13, 13 }, withActivation(algorithmWindow(3, 1, 1, 0, PadMode::SAME, 9), true, false) },
        { { 1, 8, 10, 9 }, withPads(algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 8), { 2, 0, 0, 1 }) },
        { { 1, 3, 2, 7 }, withActivation(algorithmWindow(3, 1, 1, 1, PadMode::CAFFE, 3), true, true) },
    };
    unsigned seed = 400;
    for (const SAlgorithmCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case with seed " << seed);
        // The type makes the helper use one group per channel. The 0.0 keeps the strict relative
        // bound and is spelled out because the type comes after it.
        expectAlgorithmMatchesReference(c, seed += 3, 0.0, OpType::ConvolutionDepthwise);
    }
}

// The shape rules refuse negative padding from a net; the executions still crop the input by it,
// reading nothing outside it, when made and resized directly.
TEST_P(CMnConvolutionAlgorithmsTest, NegativePadsCropTheInput)
{
    // One backend serves all the cases, each of which makes its own execution and tensors.
    const auto backend = makeCpuBackend(2);
    const SPlaneShape shape { 1, 5, 11, 10 };
    // Padding of -1 on all four sides turns the 11 by 10 plane into 9 by 8, from which a 3x3
    // kernel makes 7 by 6 outputs.
    const SAlgorithmCase cases[] = {
        { shape, withPads(algorithmWindow(1, 1, 1, 0, PadMode::CAFFE, 6), { -1, -2, -1, -2 }) },
        { shape, withPads(algorithmWindow(1, 2, 1, 0, PadMode::CAFFE, 6), { -2, -1, 0, -1 }) },
        { shape, withPads(algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 6), { -1, -1, -1, -1 }) },
    };
    unsigned seed = 500;
    for (const SAlgorithmCase& c : cases) {
        // `common` points into this builder's bytes. Being declared first in the loop body, the
        // builder is destroyed last, after the execution made from the table.
        flatbuffers::FlatBufferBuilder builder;
        builder.Finish(writeConvolutionCommon(builder, c.settings));
        const auto* common = flatbuffers::GetRoot<MnNet::Convolution2DCommon>(builder.GetBufferPointer());
        const std::vector<float> input = seededFloats(shape.count(), seed += 3);
        const std::vector<float> weight = seededFloats(
            static_cast<std::size_t>(6) * shape.channels * c.settings.kernelX * c.settings.kernelY, seed + 1);
        const std::vector<float> bias = seededFloats(6, seed + 2);
        SPlaneShape outputShape;
        const std::vector<double> expected
            = referenceConvolution(input, shape, c.settings, weight, bias, 1, outputShape);
        // NC4HW4 stores channels in blocks of four, so the 5 input channels take two blocks. The
        // seeded data is planar and has to go through packC4 first.
        CMnRefPtr<CMnTensor> in(CMnTensor::create(shape.dims(), kFloat, nullptr, CMnDimensionFormat::NC4HW4));
        CMnRefPtr<CMnTensor> out(CMnTensor::create(outputShape.dims(), kFloat, nullptr, CMnDimensionFormat::NC4HW4));
        const SMnCoreKernels& kernels = *backend->floatKernels();
        kernels.packC4(in->host<float>(), input.data(), static_cast<std::size_t>(shape.height * shape.width),
            static_cast<std::size_t>(shape.channels));
        // Goes through the chooser but past the net, so the shape rules have no say in these pads.
        CMnRefPtr<CMnExecution> execution(createConvolutionUnit(
            *in, *out, backend.get(), common, weight.data(), weight.size(), bias.data(), bias.size()));
        // The execution is sized for this pair of tensors first, then run on the same pair.
        ASSERT_EQ(execution->OnResize({ in.get() }, { out.get() }), CMnErrorCode::NoError);
        ASSERT_EQ(execution->OnExecute({ in.get() }, { out.get() }), CMnErrorCode::NoError);
        std::vector<float> result(outputShape.count());
        // Back to planar order, so that index i means the same output here as in `expected`. The 6
        // is the output count that all the cases share.
        kernels.unpackC4(result.data(), out->host<float>(),
            static_cast<std::size_t>(outputShape.height * outputShape.width), static_cast<std::size_t>(6));
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(result[i], expected[i], 1e-4 * std::max(1.0, std::fabs(expected[i]))) << "seed " << seed;
    }
}

// The SSE product's sum for one output: started by the first product, then each product added in
// the packed rows' order (kernel position, then input channel), taps outside the input reading 0,
// then the bias and ReLU. CAFFE padding of padX and padY.
float tiledSumInOrder(const std::vector<float>& input, const SPlaneShape& shape, const SConvolutionSettings& s,
    const std::vector<float>& weight, float bias, int o, int oy, int ox)
{
    // Float addition is not associative, so the loop order is part of the expected result: (1e8 -
    // 1e8) + 1 is 1, but 1e8 + (-1e8 + 1) is 0.
    float sum = 0.0f;
    // Starting from 0 would not be the same: 0 + -0 gives +0, while a first product of -0 keeps
    // its sign.
    bool first = true;
    for (int ky = 0; ky < s.kernelY; ++ky)
        for (int kx = 0; kx < s.kernelX; ++kx)
            for (int c = 0; c < shape.channels; ++c) {
                // With stride 2, padding 1 and no dilation, output row 0 taps input rows -1, 0 and
                // 1, the first of them outside. With stride 2, padding 2 and dilation 2, output
                // row 1 taps rows 0, 2 and 4.
                const int iy = oy * s.strideY - s.padY + ky * s.dilateY;
                const int ix = ox * s.strideX - s.padX + kx * s.dilateX;
                const bool inside = iy >= 0 && iy < shape.height && ix >= 0 && ix < shape.width;
                // The index has no batch term, so it holds for a batch of 1, which the cases below
                // keep to.
                const float value
                    = inside ? input[(static_cast<std::size_t>(c) * shape.height + iy) * shape.width + ix] : 0.0f;
                // Weights run by output, input channel, row, then column. For 3 channels and a 3x3
                // kernel, output 1, channel 2, row 0, column 1 is ((1 * 3 + 2) * 3 + 0) * 3 + 1 =
                // 46.
                const float w
                    = weight[((static_cast<std::size_t>(o) * shape.channels + c) * s.kernelY + ky) * s.kernelX + kx];
                const float product = w * value;
                sum = first ? product : sum + product;
                first = false;
            }
    // The bias comes after all the products, since adding it earlier would round differently.
    // relu6 is not applied, so a case that sets it cannot use this function.
    sum = sum + bias;
    return s.relu ? std::max(sum, 0.0f) : sum;
}

// The tiles are gathered straight into the packed layout: every output is, bit for bit, the SSE
// product's sum in its order, for inputs of fewer channels than a block, a partial last block and
// whole blocks, over strides, dilations, padding, tails of one to eleven pixels and several
// workers.
TEST(CMnTiledConvolutionTest, OutputsAreThePackedProductsSumsBitForBit)
{
    // Output planes run from 16 * 15 = 240 pixels, a multiple of 12, through 13 * 11 = 143, which
    // leaves 11 over, down to the 7x7 kernel's single pixel. Channels 3 and 2 are less than a
    // block, 5 is a block and a part, and 4, 8 and 16 are whole blocks.
    const SAlgorithmCase cases[] = {
        { { 1, 3, 31, 29 }, algorithmWindow(3, 2, 1, 1, PadMode::CAFFE, 16) },
        { { 1, 5, 13, 11 }, withActivation(algorithmWindow(3, 1, 1, 1, PadMode::CAFFE, 6), true, false) },
        { { 1, 8, 17, 16 }, algorithmWindow(3, 2, 2, 2, PadMode::CAFFE, 9) },
        { { 1, 16, 9, 9 }, algorithmWindow(5, 3, 1, 2, PadMode::CAFFE, 5) },
        { { 1, 4, 5, 5 }, algorithmWindow(3, 1, 1, 0, PadMode::CAFFE, 4) },
        { { 1, 2, 7, 7 }, algorithmWindow(7, 7, 1, 0, PadMode::CAFFE, 7) },
    };
    unsigned seed = 700;
    for (const SAlgorithmCase& c : cases) {
        flatbuffers::FlatBufferBuilder builder;
        builder.Finish(writeConvolutionCommon(builder, c.settings));
        const auto* common = flatbuffers::GetRoot<MnNet::Convolution2DCommon>(builder.GetBufferPointer());
        const int outputs = c.settings.outputCount;
        const std::vector<float> input = seededFloats(c.input.count(), seed += 3, -1.0f, 1.0f);
        const std::vector<float> weight = seededFloats(
            static_cast<std::size_t>(outputs) * c.input.channels * c.settings.kernelX * c.settings.kernelY, seed + 1,
            -1.0f, 1.0f);
        const std::vector<float> bias = seededFloats(static_cast<std::size_t>(outputs), seed + 2);
        SPlaneShape outputShape;
        // Called for outputShape; the double-precision values are dropped because they cannot
        // predict float rounding.
        referenceConvolution(input, c.input, c.settings, weight, bias, 1, outputShape);
        const std::size_t plane = static_cast<std::size_t>(outputShape.height) * outputShape.width;
        for (int threads : { 1, 3 }) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " at " << threads << " threads");
            const auto backend = makeCpuBackend(threads);
            CMnRefPtr<CMnTensor> in(CMnTensor::create(c.input.dims(), kFloat, nullptr, CMnDimensionFormat::NC4HW4));
            CMnRefPtr<CMnTensor> out(
                CMnTensor::create(outputShape.dims(), kFloat, nullptr, CMnDimensionFormat::NC4HW4));
            const SMnCoreKernels& kernels = *backend->floatKernels();
            kernels.packC4(in->host<float>(), input.data(), static_cast<std::size_t>(c.input.height * c.input.width),
                static_cast<std::size_t>(c.input.channels));
            // Constructed directly, because the chooser could give a 3x3 case of stride 1 to
            // another algorithm, which sums in a different order.
            CMnRefPtr<CMnExecution> execution(new CMnConvolutionTiledExecutor(
                common, backend.get(), weight.data(), weight.size(), bias.data(), bias.size()));
            ASSERT_EQ(execution->OnResize({ in.get() }, { out.get() }), CMnErrorCode::NoError);
            ASSERT_EQ(execution->OnExecute({ in.get() }, { out.get() }), CMnErrorCode::NoError);
            std::vector<float> result(outputShape.count());
            kernels.unpackC4(result.data(), out->host<float>(), plane, static_cast<std::size_t>(outputs));
            for (int o = 0; o < outputs; ++o)
                for (int oy = 0; oy < outputShape.height; ++oy)
                    for (int ox = 0; ox < outputShape.width; ++ox) {
                        const float expected = tiledSumInOrder(input, c.input, c.settings, weight, bias[o], o, oy, ox);
                        const float got = result[o * plane + static_cast<std::size_t>(oy) * outputShape.width + ox];
                        // Comparing bytes tells -0 from +0, which == would not. The first
                        // difference ends the whole test.
                        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                            << got << " for " << expected << " at output " << o << " (" << ox << ", " << oy << ")";
                    }
        }
    }
}

// Runs the five TEST_P bodies once per kernel set, ten tests in all. The bit-for-bit test stands
// outside, as its summing order belongs to the SSE product.
INSTANTIATE_TEST_SUITE_P(KernelSets, CMnConvolutionAlgorithmsTest,
    ::testing::Values(CMnKernels::EMnKernelSet::Sse, CMnKernels::EMnKernelSet::Portable));

} // namespace
