#include "CMnTestTensors.h"
#include "ShapeRuleRun.h"

#include <gtest/gtest.h>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;

ParameterWriter convolution(SConvolutionSettings settings)
{
    return [settings](flatbuffers::FlatBufferBuilder& b) {
        const auto common = writeConvolutionCommon(b, settings);
        return MnNet::CreateConvolution2D(b, common).Union();
    };
}

ParameterWriter pool(SPoolSettings settings)
{
    return [settings](flatbuffers::FlatBufferBuilder& b) { return writePool(b, settings).Union(); };
}

ParameterWriter spaceBatch(std::vector<int> blocks, std::vector<int> edges)
{
    return [blocks, edges](flatbuffers::FlatBufferBuilder& b) {
        const std::vector<int> count { static_cast<int>(blocks.size()) };
        const auto blockShape = MnNet::CreateBlobDirect(b, &count, MnNet::MnNetDataFormat::NCHW,
            MnNet::DataType::DT_INT32, nullptr, &blocks);
        const auto padding = MnNet::CreateBlobDirect(b, nullptr, MnNet::MnNetDataFormat::NCHW,
            MnNet::DataType::DT_INT32, nullptr, &edges);
        return MnNet::CreateSpaceBatch(b, blockShape, padding).Union();
    };
}

ParameterWriter stridedSlice(int beginMask, int endMask, int shrinkMask)
{
    return [=](flatbuffers::FlatBufferBuilder& b) {
        return MnNet::CreateStridedSliceParam(b, MnNet::DataType::DT_INT32, MnNet::DataType::DT_FLOAT, beginMask,
            endMask, 0, 0, shrinkMask)
            .Union();
    };
}

SConvolutionSettings kernel3Stride2(MnNet::PadMode mode)
{
    SConvolutionSettings settings;
    settings.kernelX = settings.kernelY = 3;
    settings.strideX = settings.strideY = 2;
    settings.padX = settings.padY = 1;
    settings.outputCount = 32;
    settings.padMode = mode;
    return settings;
}

TEST(CMnSpatialShapeRulesTest, ConvolutionOutputsFollowThePaddingMode)
{
    auto input = shapedTensor({ 1, 3, 224, 224 }, Format::NC4HW4);
    struct SCase {
        MnNet::PadMode mode;
        int extent;
    } cases[] = { { MnNet::PadMode::CAFFE, 112 }, { MnNet::PadMode::SAME, 112 }, { MnNet::PadMode::VALID, 111 } };
    for (const SCase& c : cases) {
        for (OpType type : { OpType::Convolution, OpType::ConvolutionDepthwise, OpType::ConvInt8,
                 OpType::DepthwiseConvInt8, OpType::Dilation2D }) {
            SRuleRun run = runRule(type, OpParameter::Convolution2D, convolution(kernel3Stride2(c.mode)), { input.get() });
            ASSERT_TRUE(run.computed) << run.log;
            EXPECT_EQ(run.shape, (std::vector<int> { 1, 32, c.extent, c.extent }));
            EXPECT_EQ(run.format, Format::NC4HW4);
        }
    }
    // Dilation widens the kernel; explicit pads replace padX and padY.
    SConvolutionSettings dilated = kernel3Stride2(MnNet::PadMode::CAFFE);
    dilated.dilateX = 2;
    dilated.pads = { 0, 2, 1, 3 };
    SRuleRun run = runRule(OpType::Convolution, OpParameter::Convolution2D, convolution(dilated), { input.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 32, (224 + 1 - 3) / 2 + 1, (224 + 5 - 5) / 2 + 1 }));
}

TEST(CMnSpatialShapeRulesTest, ConvolutionChannelCheckIsForPlainConvolutionsOnly)
{
    auto input = shapedTensor({ 1, 3, 8, 8 }, Format::NC4HW4);
    SConvolutionSettings settings;
    settings.outputCount = 4;
    settings.inputCount = 4;
    SRuleRun run = runRule(OpType::Convolution, OpParameter::Convolution2D, convolution(settings), { input.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_EQ(run.log, "Error for compute convolution shape, need channel = 4, input channel = 3\n");
    run = runRule(OpType::ConvolutionDepthwise, OpParameter::Convolution2D, convolution(settings), { input.get() });
    EXPECT_TRUE(run.computed) << run.log;

    auto planar = shapedTensor({ 1, 3, 8, 8 }, Format::NCHW);
    settings.inputCount = 0;
    run = runRule(OpType::Convolution, OpParameter::Convolution2D, convolution(settings), { planar.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_EQ(run.log, "");
}

TEST(CMnSpatialShapeRulesTest, ConvolutionRefusesWindowsItCannotPlace)
{
    auto input = shapedTensor({ 1, 3, 8, 8 }, Format::NC4HW4);
    auto refused = [&](void (*change)(SConvolutionSettings&)) {
        SConvolutionSettings settings;
        settings.kernelX = settings.kernelY = 3;
        settings.outputCount = 4;
        change(settings);
        return runRule(OpType::ConvolutionDepthwise, OpParameter::Convolution2D, convolution(settings), { input.get() });
    };
    void (*changes[])(SConvolutionSettings&) = {
        [](SConvolutionSettings& s) { s.strideX = 0; },
        [](SConvolutionSettings& s) { s.strideY = -2; },
        [](SConvolutionSettings& s) { s.dilateY = 0; },
        [](SConvolutionSettings& s) { s.kernelX = 0; },
        [](SConvolutionSettings& s) { s.outputCount = 0; },
        [](SConvolutionSettings& s) { s.pads = { 1, 1, 1 }; },
        [](SConvolutionSettings& s) { s.pads = { 1, -5, 1, 1 }; },
        [](SConvolutionSettings& s) { s.kernelX = 11; },
        [](SConvolutionSettings& s) { s.kernelX = 11, s.padMode = MnNet::PadMode::VALID; },
        [](SConvolutionSettings& s) { s.dilateX = 1 << 30; },
        [](SConvolutionSettings& s) { s.padX = -1, s.padMode = MnNet::PadMode::VALID; },
        [](SConvolutionSettings& s) { s.dilateY = 1 << 30, s.padMode = MnNet::PadMode::SAME; },
        [](SConvolutionSettings& s) { s.padY = 1 << 30, s.pads = { 1 << 30, 0, 1 << 30, 0 }; },
    };
    for (auto change : changes) {
        const SRuleRun run = refused(change);
        EXPECT_FALSE(run.computed);
        EXPECT_NE(run.log, "");
    }
    // A missing table is refused before anything is read.
    SRuleRun run = runRule(OpType::Convolution, OpParameter::NONE,
        [](flatbuffers::FlatBufferBuilder&) { return flatbuffers::Offset<void>(); }, { input.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_NE(run.log.find("Convolution2D"), std::string::npos) << run.log;
}

TEST(CMnSpatialShapeRulesTest, PoolingRoundsByItsMode)
{
    auto input = shapedTensor({ 1, 64, 7, 7 }, Format::NC4HW4);
    SPoolSettings settings;
    settings.kernelX = settings.kernelY = settings.strideX = settings.strideY = 2;
    struct SCase {
        MnNet::PoolPadType padType;
        bool ceil;
        int extent;
    } cases[] = { { MnNet::PoolPadType::CAFFE, true, 4 }, { MnNet::PoolPadType::CAFFE, false, 3 },
        { MnNet::PoolPadType::VALID, true, 3 }, { MnNet::PoolPadType::SAME, true, 4 } };
    for (const SCase& c : cases) {
        settings.padType = c.padType;
        settings.ceilModel = c.ceil;
        const SRuleRun run = runRule(OpType::Pooling, OpParameter::Pool, pool(settings), { input.get() });
        ASSERT_TRUE(run.computed) << run.log;
        EXPECT_EQ(run.shape, (std::vector<int> { 1, 64, c.extent, c.extent }));
    }
    SPoolSettings global;
    global.isGlobal = true;
    SRuleRun run = runRule(OpType::PoolInt8, OpParameter::Pool, pool(global), { input.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 64, 1, 1 }));

    settings.padType = MnNet::PoolPadType::SAME;
    settings.padX = 1;
    run = runRule(OpType::Pooling, OpParameter::Pool, pool(settings), { input.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_EQ(run.log, "tensorflow mode pool should not have explicit pad value!\n");
}

TEST(CMnSpatialShapeRulesTest, PoolingRefusesZeroStridesShortPadsAndEmptyOutputs)
{
    auto input = shapedTensor({ 1, 4, 7, 7 }, Format::NC4HW4);
    SPoolSettings defaults;
    SPoolSettings shortPads;
    shortPads.kernelX = shortPads.kernelY = shortPads.strideX = shortPads.strideY = 2;
    shortPads.pads = { 1, 1 };
    for (const SPoolSettings& settings : { defaults, shortPads }) {
        const SRuleRun run = runRule(OpType::Pooling, OpParameter::Pool, pool(settings), { input.get() });
        EXPECT_FALSE(run.computed);
        EXPECT_NE(run.log, "");
    }
    auto planar = shapedTensor({ 1, 4, 7, 7 }, Format::NCHW);
    shortPads.pads.clear();
    EXPECT_FALSE(runRule(OpType::Pooling, OpParameter::Pool, pool(shortPads), { planar.get() }).computed);
}

TEST(CMnSpatialShapeRulesTest, InterpAndResizeScaleThePlane)
{
    auto input = shapedTensor({ 1, 3, 10, 20 }, Format::NC4HW4);
    SRuleRun run = runRule(OpType::Interp, OpParameter::Interp,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateInterp(b, 2.0f, 2.0f).Union(); }, { input.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 3, 20, 40 }));
    run = runRule(OpType::Interp, OpParameter::Interp,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateInterp(b, 2.0f, 2.0f, 7, 5).Union(); },
        { input.get() });
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 3, 5, 7 }));

    auto target = int32Tensor({ 6, 9 });
    run = runRule(OpType::Interp, OpParameter::Interp,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateInterp(b).Union(); }, { input.get(), target.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 3, 6, 9 }));
    auto fullShape = int32Tensor({ 1, 3, 4, 2 });
    run = runRule(OpType::Interp, OpParameter::Interp,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateInterp(b).Union(); },
        { input.get(), fullShape.get() });
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 3, 4, 2 }));
    auto three = int32Tensor({ 1, 2, 3 });
    run = runRule(OpType::Interp, OpParameter::Interp,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateInterp(b).Union(); }, { input.get(), three.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_EQ(run.log, "Tensorflow's interp's shape should be length two\n\n");
    // No sizes and no scales, or scales past the extent range.
    for (float scale : { 0.0f, 3e9f, -1.0f }) {
        run = runRule(OpType::Interp, OpParameter::Interp,
            [scale](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateInterp(b, scale, scale).Union(); },
            { input.get() });
        EXPECT_FALSE(run.computed) << scale;
    }

    auto square = shapedTensor({ 1, 3, 5, 5 }, Format::NC4HW4);
    run = runRule(OpType::Resize, OpParameter::Resize,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateResize(b, 0.5f, 0.5f).Union(); }, { square.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 3, 2, 2 }));
}

TEST(CMnSpatialShapeRulesTest, BatchAndSpaceTradeBlocks)
{
    auto batches = shapedTensor({ 4, 3, 5, 5 }, Format::NC4HW4);
    SRuleRun run = runRule(
        OpType::BatchToSpaceND, OpParameter::SpaceBatch, spaceBatch({ 2, 2 }, { 0, 0, 0, 0 }), { batches.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 3, 10, 10 }));
    auto plane = shapedTensor({ 1, 3, 10, 10 }, Format::NC4HW4);
    run = runRule(OpType::SpaceToBatchND, OpParameter::SpaceBatch, spaceBatch({ 2, 2 }, { 0, 0, 0, 0 }), { plane.get() });
    ASSERT_TRUE(run.computed) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 4, 3, 5, 5 }));
    auto channelLast = shapedTensor({ 1, 10, 10, 3 }, Format::NHWC);
    run = runRule(
        OpType::SpaceToBatchND, OpParameter::SpaceBatch, spaceBatch({ 2, 2 }, { 1, 1, 0, 2 }), { channelLast.get() });
    EXPECT_EQ(run.shape, (std::vector<int> { 4, 3, 6, 6 }));
    EXPECT_EQ(run.format, Format::NC4HW4);

    for (OpType type : { OpType::BatchToSpaceND, OpType::SpaceToBatchND }) {
        EXPECT_FALSE(runRule(type, OpParameter::SpaceBatch, spaceBatch({ 2, 0 }, { 0, 0, 0, 0 }), { batches.get() }).computed);
        EXPECT_FALSE(runRule(type, OpParameter::SpaceBatch, spaceBatch({ 2 }, { 0, 0, 0, 0 }), { batches.get() }).computed);
        EXPECT_FALSE(runRule(type, OpParameter::SpaceBatch, spaceBatch({ 2, 2 }, { 0, 0 }), { batches.get() }).computed);
    }
    EXPECT_FALSE(runRule(OpType::BatchToSpaceND, OpParameter::SpaceBatch, spaceBatch({ 2, 2 }, { 6, 6, 0, 0 }),
        { batches.get() })
                     .computed);
}

TEST(CMnSpatialShapeRulesTest, StridedSliceCutsMasksAndShrinks)
{
    auto input = shapedTensor({ 10, 8 });
    struct SCase {
        std::vector<int> begin, end, strides;
        int beginMask, endMask, shrinkMask;
        std::vector<int> shape;
    } cases[] = {
        { { 2 }, { -1 }, { 2 }, 0, 0, 0, { 4, 8 } },
        { { -1 }, { -11 }, { -1 }, 0, 0, 0, { 10, 8 } },
        { { 3 }, { 4 }, { 1 }, 0, 0, 1, { 8 } },
        { { 5 }, { 2 }, { 1 }, 0, 0, 0, { 0, 8 } },
        { { 7, 1 }, { 0, 6 }, { 1, 2 }, 1, 1, 0, { 10, 3 } },
        { { 1, 1 }, { 2, 2 }, { 1, 1 }, 0, 0, 3, {} },
    };
    for (const SCase& c : cases) {
        auto begin = int32Tensor(c.begin);
        auto end = int32Tensor(c.end);
        auto strides = int32Tensor(c.strides);
        const SRuleRun run = runRule(OpType::StridedSlice, OpParameter::StridedSliceParam,
            stridedSlice(c.beginMask, c.endMask, c.shrinkMask), { input.get(), begin.get(), end.get(), strides.get() });
        ASSERT_TRUE(run.computed) << run.log;
        EXPECT_EQ(run.shape, c.shape);
    }
    auto rank5 = shapedTensor({ 1, 1, 1, 1, 1 });
    auto first = int32Tensor({ 0 });
    SRuleRun run = runRule(OpType::StridedSlice, OpParameter::StridedSliceParam, stridedSlice(0, 0, 0),
        { rank5.get(), first.get(), first.get(), first.get() });
    EXPECT_FALSE(run.computed);
    EXPECT_EQ(run.log, "Error for StridedSliceComputer: inputDimension>=5: 5\n");
    // A zero stride, and lists shorter than the sliced axes, are refused.
    auto zero = int32Tensor({ 0 });
    auto unit = int32Tensor({ 1 });
    auto twoAxes = int32Tensor({ 0, 0 });
    const std::vector<CMnTensor*> refused[] = { { input.get(), zero.get(), unit.get(), zero.get() },
        { input.get(), twoAxes.get(), unit.get(), twoAxes.get() } };
    for (const std::vector<CMnTensor*>& inputs : refused) {
        run = runRule(OpType::StridedSlice, OpParameter::StridedSliceParam, stridedSlice(0, 0, 0), inputs);
        EXPECT_FALSE(run.computed);
        EXPECT_NE(run.log, "");
    }
}

} // namespace
