/*
 * Tests the float convolutions at two levels. CMnCpuConvolution is first driven alone, through
 * CMnProbeConvolution and a settings table held by CCommonTable, to see the padding and post step
 * it derives from the settings. Whole nets then go through the operator factory, and their output
 * is held against a double-precision reference or their log against the expected refusal.
 * Throughout, the fixture keeps makeNaiveConvolution installed as the convolution algorithm.
 */
#include "CMnCpuConvolution.h"
#include "CMnTestOps.h"
#include "LayerReference.h"
#include "MnConvolutionChooser.h"
#include "NaiveConvolution.h"
#include "NetRun.h"
#include "SMnCoreKernels.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using MnNet::OpType;
using MnNet::PadMode;

// The algorithm is set through a free function and not held by the fixture, so it would stay in
// force for later tests if TearDown did not clear it. GoogleTest runs TearDown after a failed
// ASSERT too. A test of this file that uses plain TEST would run without the naive algorithm.
class CMnConvolutionTest : public ::testing::Test {
protected:
    void SetUp() override { setConvolutionAlgorithmForTesting(makeNaiveConvolution); }
    void TearDown() override { setConvolutionAlgorithmForTesting(nullptr); }
};

// A common table kept alive with its bytes.
class CCommonTable {
public:
    explicit CCommonTable(const SConvolutionSettings& settings)
    {
        // The buffer has to be finished before get() may read its root, so this is done in the
        // constructor.
        m_builder.Finish(writeConvolutionCommon(m_builder, settings));
    }
    // The result points into the builder's buffer, so it is valid no longer than this object.
    const MnNet::Convolution2DCommon* get() const
    {
        return flatbuffers::GetRoot<MnNet::Convolution2DCommon>(m_builder.GetBufferPointer());
    }

private:
    flatbuffers::FlatBufferBuilder m_builder;
};

// The front end seen from a subclass.
class CMnProbeConvolution : public CMnCpuConvolution {
public:
    using CMnCpuConvolution::CMnCpuConvolution;
    using CMnCpuConvolution::common;
    using CMnCpuConvolution::padX;
    using CMnCpuConvolution::padY;
    using CMnCpuConvolution::postFunction;
    // The tests that use the probe stop at creation, resizing and release, so executing has no
    // work to do and reports success.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&) override
    {
        return CMnErrorCode::NoError;
    }
};

TEST_F(CMnConvolutionTest, ResizeComputesThePadding)
{
    const auto backend = makeCpuBackend(1);
    // The pads list takes precedence over the single padding of 7. It names the vertical padding
    // first: { 2, 3 } has to come out as padY 2 and padX 3.
    SConvolutionSettings listed = convolutionWindow(3, 1, 1, 7, PadMode::CAFFE, 4);
    listed.pads = { 2, 3 };
    // The two axes get different values, so an exchange of padX and padY would show. The expected
    // 4 and 1 are the given values, unchanged by the VALID mode.
    SConvolutionSettings valid = convolutionWindow(3, 1, 1, 4, PadMode::VALID, 4);
    valid.padY = 1;
    // SAME derives the padding from the sizes. Going from 5 to 3 with kernel 3 and stride 2 needs
    // (3 - 1) * 2 + 3 - 5 = 2 extra positions, 1 on each side. Going from 4 to 2 with kernel 1
    // gives 2 + 1 - 4 = -1, which must end as padding 0 and not as a negative one.
    struct SCase {
        SConvolutionSettings settings;
        int inputWidth, outputWidth;
        int padX, padY;
    } cases[] = {
        { convolutionWindow(3, 2, 1, 0, PadMode::SAME, 4), 5, 3, 1, 1 },
        { convolutionWindow(1, 2, 1, 0, PadMode::SAME, 4), 4, 2, 0, 0 },
        { listed, 5, 5, 3, 2 },
        { valid, 5, 3, 4, 1 },
    };
    for (const SCase& c : cases) {
        // Declared before the convolution and so destroyed after it: the table the convolution was
        // created from outlives it.
        CCommonTable table(c.settings);
        CMnRefPtr<CMnProbeConvolution> convolution(new CMnProbeConvolution(table.get(), backend.get()));
        CMnRefPtr<CMnTensor> input(CMnTensor::createDevice({ 1, 4, c.inputWidth, c.inputWidth }, kFloat, CMnDimensionFormat::NC4HW4));
        CMnRefPtr<CMnTensor> output(CMnTensor::createDevice({ 1, 4, c.outputWidth, c.outputWidth }, kFloat, CMnDimensionFormat::NC4HW4));
        EXPECT_EQ(convolution->OnResize({ input.get() }, { output.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(convolution->padX(), c.padX) << c.inputWidth;
        EXPECT_EQ(convolution->padY(), c.padY) << c.inputWidth;
    }
}

TEST_F(CMnConvolutionTest, ThePostStepFollowsTheActivation)
{
    const auto backend = makeCpuBackend(1);
    const SMnCoreKernels& kernels = *backend->floatKernels();
    // The largest finite float, so limits of -big and big leave finite results unchanged.
    const float big = 3.4028235e38f;
    // The last two parameters are the lower and upper limit of the result. ReLU raises the lower
    // one to 0, ReLU6 also brings the upper one down to 6, and ReLU6 wins when both flags are set.
    struct SCase {
        bool relu, relu6;
        CMnCpuConvolution::PostFunction post;
        std::array<float, 4> parameters;
    } cases[] = {
        { false, false, kernels.addBias, { 1, 1, -big, big } },
        { true, false, kernels.addBiasRelu, { 1, 1, 0, big } },
        { false, true, kernels.addBiasRelu6, { 1, 1, 0, 6 } },
        { true, true, kernels.addBiasRelu6, { 1, 1, 0, 6 } },
    };
    for (const SCase& c : cases) {
        SConvolutionSettings settings;
        settings.relu = c.relu;
        settings.relu6 = c.relu6;
        CCommonTable table(settings);
        CMnRefPtr<CMnProbeConvolution> convolution(new CMnProbeConvolution(table.get(), backend.get()));
        // The member opened by the probe and the public getter have to agree on the kernel.
        EXPECT_EQ(convolution->postFunction(), c.post);
        EXPECT_EQ(convolution->getPostFunction(), c.post);
        EXPECT_EQ(convolution->getPostParameters(), c.parameters);
        // The model may go away: the post step stays known.
        EXPECT_EQ(convolution->OnReleaseModel(), CMnErrorCode::NoError);
        // The settings table belongs to the model, so the pointer to it must be dropped on
        // release. Whatever is needed afterwards has to have been copied out of the table before.
        EXPECT_EQ(convolution->common(), nullptr);
        EXPECT_EQ(convolution->getPostFunction(), c.post);
    }
}

struct SConvolutionCase {
    SPlaneShape input;
    SConvolutionSettings settings;
};

// Seeded weights for a convolution of `groups` groups over the case's input.
struct SSeededLayer {
    std::vector<float> input;
    std::vector<float> weight;
    std::vector<float> bias;
};

// The weight count is outputs times input channels per group times kernel area: five outputs over
// three channels under a 1 x 1 window need 15. `groups` has to divide the channel count, or the
// integer division loses the remainder. The three lists use seed, seed + 1 and seed + 2, which is
// why the callers step their seed by 3.
SSeededLayer seededLayer(const SConvolutionCase& c, int groups, unsigned seed)
{
    const std::size_t weights = static_cast<std::size_t>(c.settings.outputCount) * (c.input.channels / groups)
        * c.settings.kernelX * c.settings.kernelY;
    return { seededFloats(c.input.count(), seed), seededFloats(weights, seed + 1, -1.0f, 1.0f),
        seededFloats(static_cast<std::size_t>(c.settings.outputCount), seed + 2) };
}

// Runs the case through a net at 1, 2 and 4 threads: the same bits each time, within 1e-4 of the
// double-precision reference.
void expectMatchesReference(OpType type, const SConvolutionCase& c, int groups, unsigned seed)
{
    const SSeededLayer layer = seededLayer(c, groups, seed);
    const std::vector<std::uint8_t> net = NetBuilder()
                                              .input("data", c.input.dims())
                                              .convolution(type, { "data" }, "out", c.settings, layer.weight, layer.bias)
                                              .outputs({ "out" })
                                              .finish();
    SPlaneShape outputShape;
    const std::vector<double> expected
        = referenceConvolution(layer.input, c.input, c.settings, layer.weight, layer.bias, groups, outputShape);
    std::vector<float> first;
    for (int threads : { 1, 2, 4 }) {
        const SNetRun<float> run = runNet(net, c.input.dims(), layer.input, threads);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        // A wrong shape ends the check here, before the loop below indexes the run by the
        // reference's size.
        ASSERT_EQ(run.shape, outputShape.dims());
        // The tolerance is absolute for small results and relative for large ones: 1e-4 for an
        // expected 0.2, but 5e-3 for an expected 50, where float rounding is coarser.
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(run.values[i], expected[i], 1e-4 * std::max(1.0, std::fabs(expected[i]))) << i;
        // The tolerance above would let thread counts differ slightly. Comparing the bytes with
        // the one-thread run does not.
        if (first.empty())
            first = run.values;
        EXPECT_EQ(std::memcmp(first.data(), run.values.data(), first.size() * sizeof(float)), 0) << threads;
    }
}

TEST_F(CMnConvolutionTest, ConvolutionsThroughTheFactoryMatchTheReference)
{
    SConvolutionSettings relu = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 6);
    relu.relu = true;
    // Four listed pads allow the sides to be padded unequally, which a single number cannot
    // express.
    SConvolutionSettings padsList = convolutionWindow(3, 2, 1, 0, PadMode::CAFFE, 5);
    padsList.pads = { 0, 1, 2, 1 };
    // Every measure differs between the axes: kernel 5 across and 3 down, stride 1 and 2, padding
    // 2 and 0. An input 11 wide and 9 high gives (11 + 4 - 5) / 1 + 1 = 11 columns and (9 - 3) / 2
    // + 1 = 4 rows.
    SConvolutionSettings oblong = convolutionWindow(3, 1, 1, 0, PadMode::CAFFE, 4);
    oblong.kernelX = 5;
    oblong.strideY = 2;
    oblong.padX = 2;
    // Counts such as 5 input channels or 7 outputs are no multiple of four, so they leave a group
    // of four channels partly filled.
    const SConvolutionCase cases[] = {
        { { 1, 3, 9, 7 }, convolutionWindow(1, 1, 1, 0, PadMode::CAFFE, 5) },
        { { 2, 5, 8, 8 }, convolutionWindow(3, 2, 1, 1, PadMode::CAFFE, 7) },
        { { 1, 6, 11, 10 }, convolutionWindow(5, 1, 1, 2, PadMode::SAME, 3) },
        { { 1, 4, 12, 12 }, convolutionWindow(3, 1, 2, 0, PadMode::VALID, 8) },
        { { 1, 3, 10, 9 }, relu },
        { { 1, 5, 9, 9 }, padsList },
        { { 1, 2, 9, 11 }, oblong },
    };
    unsigned seed = 10;
    for (const SConvolutionCase& c : cases)
        expectMatchesReference(OpType::Convolution, c, 1, seed += 3);
}

// A net of one convolution op on "data" (and "other" when it takes two inputs) giving "out".
std::vector<std::uint8_t> convolutionNet(OpType type, const SPlaneShape& shape, bool twoInputs,
    const SConvolutionSettings& settings, const std::vector<float>& weight, const std::vector<float>& bias,
    bool internalQuantization = false)
{
    NetBuilder builder;
    builder.input("data", shape.dims());
    // The second input has the first one's shape, so the number of inputs is what sets the two
    // nets apart.
    if (twoInputs)
        builder.input("other", shape.dims());
    const std::vector<std::string> inputs = twoInputs ? std::vector<std::string> { "data", "other" }
                                                      : std::vector<std::string> { "data" };
    return builder.convolution(type, inputs, "out", settings, weight, bias, internalQuantization)
        .outputs({ "out" })
        .finish();
}

TEST_F(CMnConvolutionTest, TheFactoryRefusesWhatNoAlgorithmTakes)
{
    const SPlaneShape shape { 1, 3, 6, 6 };
    const SConvolutionSettings settings = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 4);
    // 4 outputs * 3 channels * 9 taps = 108 weights, and four biases: a complete layer. Each case
    // below departs from it in one respect, so its message has a single cause.
    const std::vector<float> weight(4 * 3 * 9, 0.5f);
    const std::vector<float> bias(4, 0.0f);
    const std::vector<float> input(shape.count(), 1.0f);
    SConvolutionSettings grouped = settings;
    grouped.group = 2;
    // In the overflow case the window alone has about 4.6e18 taps, and 4 * 3 times that exceeds
    // 2^63 - 1. The count must be reported as that limit; wrapped around, it might pass for one
    // that 108 weights can meet.
    struct SCase {
        std::vector<std::uint8_t> net;
        std::string message;
    } cases[] = {
        { convolutionNet(OpType::Convolution, shape, true, settings, weight, bias),
            "Convolution with multiplie inputs is not supported!\n" },
        { convolutionNet(OpType::Convolution, shape, false, settings, weight, bias, true),
            "Internal quantization is not supported!\n" },
        { convolutionNet(OpType::Convolution, shape, false, grouped, weight, bias),
            "Convolution with more than one group is not supported!\n" },
        { convolutionNet(
              OpType::Convolution, shape, false, settings, std::vector<float>(weight.begin(), weight.end() - 1), bias),
            "Op op1 has 107 weight values where 108 are needed!\n" },
        { convolutionNet(OpType::Convolution, shape, false, settings, weight, { 0.0f }),
            "Op op1 has 1 bias values where 4 are needed!\n" },
        // A window whose weight count overflows 64 bits needs more weights than any table holds.
        { convolutionNet(OpType::Convolution, shape, false, convolutionWindow(2147483647, 1, 1, 0, PadMode::SAME, 4),
              weight, bias),
            "Op op1 has 108 weight values where 9223372036854775807 are needed!\n" },
    };
    for (const SCase& c : cases) {
        const SNetRun<float> run = runNet(c.net, shape.dims(), input, 1);
        EXPECT_NE(run.code, CMnErrorCode::NoError);
        // The refusal has to be the first thing logged, with the error code somewhere after it.
        EXPECT_EQ(run.log.find(c.message), 0u) << run.log;
        EXPECT_NE(run.log.find("code=2"), std::string::npos) << run.log;
    }
}

TEST_F(CMnConvolutionTest, DepthwiseConvolutionsMatchTheReference)
{
    SConvolutionSettings relu6 = convolutionWindow(3, 2, 1, 1, PadMode::CAFFE, 6);
    relu6.relu6 = true;
    SConvolutionSettings wide = convolutionWindow(3, 1, 1, 4, PadMode::CAFFE, 5);
    // Under `wide`, a 4 x 4 plane with padding 4 gives 10 x 10 results, and the first window
    // covers rows -4 to -2, so its result is the bias alone. In the 1 x 1 plane with padding 1,
    // just the centre tap meets an input. Nine channels there fill two groups of four and put a
    // single one in a third.
    const SConvolutionCase cases[] = {
        { { 1, 5, 10, 9 }, convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 5) },
        { { 2, 6, 11, 12 }, relu6 },
        { { 1, 4, 13, 11 }, convolutionWindow(5, 2, 1, 2, PadMode::SAME, 4) },
        { { 1, 7, 12, 12 }, convolutionWindow(3, 1, 2, 2, PadMode::CAFFE, 7) },
        { { 1, 3, 9, 9 }, convolutionWindow(3, 1, 1, 0, PadMode::VALID, 3) },
        // Padding beyond the kernel's reach: whole border rows see no input at all.
        { { 1, 5, 4, 4 }, wide },
        { { 1, 9, 1, 1 }, convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 9) },
    };
    // The channel count is passed as the number of groups below, which leaves one input channel
    // per output: a 3 x 3 window needs nine weights for each.
    unsigned seed = 40;
    for (const SConvolutionCase& c : cases)
        expectMatchesReference(OpType::ConvolutionDepthwise, c, c.input.channels, seed += 3);
}

TEST_F(CMnConvolutionTest, DepthwiseCreationRefusesShortTables)
{
    const SPlaneShape shape { 1, 5, 6, 6 };
    const SConvolutionSettings settings = convolutionWindow(3, 2, 1, 1, PadMode::CAFFE, 5);
    const std::vector<float> weight(5 * 9, 0.5f);
    const std::vector<float> bias(5, 0.0f);
    const std::vector<float> input(shape.count(), 1.0f);
    // Eight outputs come with 8 * 9 weights and eight biases, so the table is complete in itself
    // and the five input channels are what does not fit.
    SConvolutionSettings moreChannels = settings;
    moreChannels.outputCount = 8;
    // The quantized case carries empty weight and bias lists, so the expected message also shows
    // that quantization is reported ahead of a short count. The overflow case has about 4.6e18 * 5
    // weights, again held at the 64-bit limit.
    struct SCase {
        std::vector<std::uint8_t> net;
        std::string message;
    } cases[] = {
        { convolutionNet(OpType::ConvolutionDepthwise, shape, false, settings,
              std::vector<float>(weight.begin(), weight.end() - 1), bias),
            "Op op1 has 44 weight values where 45 are needed!\n" },
        { convolutionNet(OpType::ConvolutionDepthwise, shape, false, settings, weight, { 1.0f, 2.0f }),
            "Op op1 has 2 bias values where 5 are needed!\n" },
        { convolutionNet(OpType::ConvolutionDepthwise, shape, false,
              convolutionWindow(2147483647, 1, 1, 0, PadMode::SAME, 5), weight, bias),
            "Op op1 has 45 weight values where 9223372036854775807 are needed!\n" },
        { convolutionNet(OpType::ConvolutionDepthwise, shape, false, moreChannels, std::vector<float>(8 * 9, 0.5f),
              std::vector<float>(8, 0.0f)),
            "Op op1 has 5 input channels for 8 outputs!\n" },
        { convolutionNet(OpType::ConvolutionDepthwise, shape, false, settings, {}, {}, true),
            "Internal quantization is not supported!\n" },
        { convolutionNet(OpType::ConvolutionDepthwise, shape, true, settings, weight, bias),
            "Depthwise convolution with multiplie inputs is not supported!\n" },
    };
    for (const SCase& c : cases) {
        const SNetRun<float> run = runNet(c.net, shape.dims(), input, 2);
        EXPECT_NE(run.code, CMnErrorCode::NoError);
        EXPECT_EQ(run.log.find(c.message), 0u) << run.log;
    }
}

} // namespace
