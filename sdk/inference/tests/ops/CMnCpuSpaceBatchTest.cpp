/*
 * Runs the CPU backend's SpaceToBatchND, BatchToSpaceND and StridedSlice executions directly, with
 * no net around them. Accepted cases come from tables and are compared with values worked out on
 * the test side: a reference stacking for the block ops, lists of input positions for the slice.
 * Refused cases check the error code, or that createExecution returns null, and mostly also that
 * something was logged. Small builders turn plain structs into operator parameters, and the slice
 * outputs start out filled with 0xEE bytes, so a write where none belongs shows up.
 */
#include "CMnTestOps.h"
#include "CMnTestTensors.h"
#include "LayoutTensors.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "ShapeRuleRun.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;

// Captures `blocks` by value, so the builder keeps no reference to the caller's struct.
CMnParameterOp spaceBatchOp(OpType type, const SSpaceBatchBlocks& blocks)
{
    return CMnParameterOp(type, OpParameter::SpaceBatch, [blocks](auto& b) { return spaceBatchTable(b, blocks); });
}

// `shape` is the full image in NCHW order. Each height or width plus its two edges must be a
// multiple of its block, because the test gets the stacked extents by integer division.
struct SSpaceBatchCase {
    std::vector<int> shape;
    SSpaceBatchBlocks blocks;
};

const SSpaceBatchCase kSpaceBatchCases[] = {
    { { 1, 1, 4, 4 }, { 2, 2, { 0, 0, 0, 0 } } },
    { { 1, 3, 3, 3 }, { 2, 2, { 1, 0, 1, 0 } } },
    { { 2, 5, 3, 4 }, { 2, 2, { 1, 0, 0, 0 } } },
    { { 2, 3, 4, 3 }, { 3, 2, { 1, 1, 0, 1 } } },
    { { 1, 4, 2, 5 }, { 1, 3, { 0, 0, 2, 2 } } },
};

TEST(CMnCpuSpaceBatchTest, SpaceToBatchStacksBlockPhasesAndBatchToSpaceRestoresThem)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    for (const SSpaceBatchCase& c : kSpaceBatchCases) {
        SCOPED_TRACE(::testing::PrintToString(c.shape));
        const std::vector<float> image = countingValues(elementsOf(c.shape));
        const std::vector<float> expected = stackedReference(image, c.shape, c.blocks);
        // For { 2, 3, 4, 3 } with 3x2 blocks and edges { 1, 1, 0, 1 } the batch grows to 2 * 3 * 2
        // = 12, the height becomes (4 + 1 + 1) / 3 = 2 and the width (3 + 0 + 1) / 2 = 2. Edges 0
        // and 1 belong to the height, 2 and 3 to the width.
        const std::vector<int> stackedShape = { c.shape[0] * c.blocks.height * c.blocks.width, c.shape[1],
            (c.shape[2] + c.blocks.edges[0] + c.blocks.edges[1]) / c.blocks.height,
            (c.shape[3] + c.blocks.edges[2] + c.blocks.edges[3]) / c.blocks.width };
        CMnRefPtr<CMnTensor> in = packedTensor(c.shape, image, kFloat);
        CMnRefPtr<CMnTensor> stacked = outputTensor(stackedShape, kFloat, Format::NC4HW4);
        const CMnParameterOp toBatch = spaceBatchOp(OpType::SpaceToBatchND, c.blocks);
        CMnRefPtr<CMnExecution> execution = createExecution(toBatch, *backend, { in.get() }, { stacked.get() });
        ASSERT_TRUE(execution);
        ASSERT_EQ(resizeAndRun(*execution, { in.get() }, { stacked.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(unpackedValues<float>(*stacked), expected);
        // Channels are stored in groups of four: the case with 5 channels takes two groups and
        // leaves three lanes that must be zero, while the one with 4 leaves none.
        EXPECT_TRUE(paddingLanesAreZero<float>(*stacked));

        // The inverse reads what the first op wrote, under the same blocks and edges, so the added
        // edges are cut off again. Values are only moved, which is why exact equality holds for
        // floats.
        CMnRefPtr<CMnTensor> restored = outputTensor(c.shape, kFloat, Format::NC4HW4);
        const CMnParameterOp toSpace = spaceBatchOp(OpType::BatchToSpaceND, c.blocks);
        execution = createExecution(toSpace, *backend, { stacked.get() }, { restored.get() });
        ASSERT_TRUE(execution);
        ASSERT_EQ(resizeAndRun(*execution, { stacked.get() }, { restored.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(unpackedValues<float>(*restored), image);
        EXPECT_TRUE(paddingLanesAreZero<float>(*restored));
    }
}

TEST(CMnCpuSpaceBatchTest, BlocksAndEdgesThatDoNotFitTheShapesAreRefused)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> image = packedTensor({ 1, 3, 4, 4 }, countingValues(48), kFloat);
    CMnRefPtr<CMnTensor> stacked = outputTensor({ 4, 3, 2, 2 }, kFloat, Format::NC4HW4);
    CMnRefPtr<CMnTensor> fewBatches = outputTensor({ 2, 3, 2, 2 }, kFloat, Format::NC4HW4);
    // Same extents and values as `image`, but made by storedTensor instead of packedTensor. Its
    // sizes all fit, so the expected code is NotSupported and not SizeError.
    CMnRefPtr<CMnTensor> dense = storedTensor({ 1, 3, 4, 4 }, countingValues(48), kFloat);
    // `full` and `stacked` name the two sides by role, not by direction: SpaceToBatchND reads
    // `full`, BatchToSpaceND writes it.
    struct SRefusal {
        OpType type;
        SSpaceBatchBlocks blocks;
        CMnTensor* full;
        CMnTensor* stacked;
        CMnErrorCode code;
    };
    // One 4x4 image under 2x2 blocks needs exactly 4 batches of 2x2. Edges { 1, 1, 0, 0 } would
    // need (4 + 2) / 2 = 3 rows. Edges { -2, 2, 0, 0 } add up to zero and would match the 2 rows,
    // so only the negative edge can cause that refusal. On the way back, edges { 0, 1, 0, 0 }
    // leave 2 * 2 - 1 = 3 rows where the image has 4, and `fewBatches` has 2 batches in place of
    // 4.
    const SRefusal refusals[] = {
        { OpType::SpaceToBatchND, { 0, 2, { 0, 0, 0, 0 } }, image.get(), stacked.get(), CMnErrorCode::SizeError },
        { OpType::SpaceToBatchND, { 2, -1, { 0, 0, 0, 0 } }, image.get(), stacked.get(), CMnErrorCode::SizeError },
        { OpType::SpaceToBatchND, { 2, 2, { 1, 1, 0, 0 } }, image.get(), stacked.get(), CMnErrorCode::SizeError },
        { OpType::SpaceToBatchND, { 2, 2, { -2, 2, 0, 0 } }, image.get(), stacked.get(), CMnErrorCode::SizeError },
        { OpType::SpaceToBatchND, { 2, 2, { 0, 0, 0, 0 } }, image.get(), fewBatches.get(), CMnErrorCode::SizeError },
        { OpType::SpaceToBatchND, { 2, 2, { 0, 0, 0, 0 } }, dense.get(), stacked.get(), CMnErrorCode::NotSupported },
        { OpType::BatchToSpaceND, { 2, 2, { 0, 1, 0, 0 } }, image.get(), stacked.get(), CMnErrorCode::SizeError },
        { OpType::BatchToSpaceND, { 2, 2, { 0, 0, 0, 0 } }, image.get(), fewBatches.get(), CMnErrorCode::SizeError },
        { OpType::BatchToSpaceND, { 0, 0, { 0, 0, 0, 0 } }, image.get(), stacked.get(), CMnErrorCode::SizeError },
    };
    for (const SRefusal& r : refusals) {
        const CMnParameterOp op = spaceBatchOp(r.type, r.blocks);
        CMnTensor* in = r.type == OpType::SpaceToBatchND ? r.full : r.stacked;
        CMnTensor* out = r.type == OpType::SpaceToBatchND ? r.stacked : r.full;
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { in }, { out });
        // Creation succeeds even for blocks of zero; the sizes are judged in OnResize, once the
        // tensors are given.
        ASSERT_TRUE(execution);
        CMnErrorCode code = CMnErrorCode::NoError;
        EXPECT_NE(engineLogOf([&] { code = execution->OnResize({ in }, { out }); }), "");
        EXPECT_EQ(code, r.code);
        // After a refused resize a BatchToSpaceND execution must still answer a run with an error
        // of its own.
        if (r.type == OpType::BatchToSpaceND)
            EXPECT_EQ(execution->OnExecute({ in }, { out }), CMnErrorCode::NoExecution) << "no copy was planned";
    }
}

TEST(CMnCpuSpaceBatchTest, OpsWithoutTheirBlocksOrEdgesHaveNoExecution)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    // Has no parameter table at all, while `noValues` below has the table but two blobs without
    // contents. Both must end in a null execution and a log.
    const CMnParameterOp bare(OpType::SpaceToBatchND, OpParameter::NONE, {});
    const CMnParameterOp noValues(OpType::BatchToSpaceND, OpParameter::SpaceBatch, [](auto& b) {
        MnNet::BlobBuilder blob(b);
        // The blob is finished before CreateSpaceBatch begins, since FlatBuffers does not allow
        // one table to be built inside another. One offset serves as both blocks and edges.
        const auto empty = blob.Finish();
        return MnNet::CreateSpaceBatch(b, empty, empty).Union();
    });
    for (const CMnParameterOp* op : { &bare, &noValues }) {
        CMnRefPtr<CMnExecution> execution;
        EXPECT_NE(engineLogOf([&] { execution = createExecution(*op, *backend, {}, {}); }), "");
        EXPECT_FALSE(execution);
    }
}

// Bit i of a mask speaks for axis i. `begin` and `end` make the slice ignore the given bound and
// start or stop at the end of the axis, `shrink` takes the single position at begin.
struct SSliceMasks {
    int begin = 0;
    int end = 0;
    int shrink = 0;
};

CMnParameterOp stridedSliceOp(const SSliceMasks& masks, MnNet::DataType type = MnNet::DataType::DT_FLOAT)
{
    return CMnParameterOp(OpType::StridedSlice, OpParameter::StridedSliceParam, [masks, type](auto& b) {
        // The two zeros between the end and shrink masks are the same in the rule's parameters
        // further down; the two builders must stay alike for the rule and the execution to be
        // comparable.
        return MnNet::CreateStridedSliceParam(b, MnNet::DataType::DT_INT32, type, masks.begin, masks.end, 0, 0, masks.shrink)
            .Union();
    });
}

struct SStridedCase {
    std::vector<int> shape;
    std::vector<int> begin;
    std::vector<int> end;
    std::vector<int> steps;
    SSliceMasks masks;
    // Flat input positions, in output order.
    std::vector<int> taken;
};

// Negative bounds count from the back and are then clamped: on 5 elements, begin 9 becomes 4 and
// begin -9 becomes 0. Masks { 2, 2, 0 } free axis 1 of { 2, 5 }, so 3 to 1 by 2 turns into columns
// 0, 2 and 4. Axes without an entry are taken whole. Equal bounds give nothing by 1 but one
// element by 2. In the last case position 35 is 1 * 24 + 0 * 12 + 2 * 4 + 3.
const SStridedCase kStridedCases[] = {
    // Rows 1 and 2 at columns 5, 3 and 1.
    { { 4, 6 }, { 1, -1 }, { 3, 0 }, { 1, -2 }, {}, { 11, 9, 7, 17, 15, 13 } },
    { { 5 }, { -1 }, { 5 }, { 1 }, {}, { 4 } },
    { { 5 }, { 9 }, { 5 }, { 1 }, {}, { 4 } },
    { { 5 }, { -9 }, { 2 }, { 1 }, {}, { 0, 1 } },
    { { 5 }, { 0 }, { -1 }, { 1 }, {}, { 0, 1, 2, 3 } },
    { { 5 }, { 0 }, { 9 }, { 2 }, {}, { 0, 2, 4 } },
    { { 5 }, { 4 }, { -9 }, { -1 }, {}, { 4, 3, 2, 1, 0 } },
    { { 3, 4 }, { 2 }, { 3 }, { 1 }, { 0, 0, 1 }, { 8, 9, 10, 11 } },
    { { 2, 5 }, { 0, 3 }, { 2, 1 }, { 1, 2 }, { 2, 2, 0 }, { 0, 2, 4, 5, 7, 9 } },
    { { 5 }, { 2 }, { 2 }, { 1 }, {}, {} },
    { { 5 }, { 2 }, { 2 }, { 2 }, {}, { 2 } },
    { { 2, 3, 2 }, { 1 }, { 2 }, { 1 }, {}, { 6, 7, 8, 9, 10, 11 } },
    // Steps that walk away from end take nothing.
    { { 5 }, { 3 }, { 1 }, { 1 }, {}, {} },
    { { 5 }, { 3 }, { 1 }, { 2 }, {}, {} },
    { { 5 }, { 0 }, { 5 }, { -2 }, {}, {} },
    { { 2, 2, 3, 4 }, { 1, 0, 2, 3 }, { 2, 2, 0, 0 }, { 1, 1, -1, -3 }, {}, { 35, 31, 47, 43 } },
};

TEST(CMnCpuSpaceBatchTest, StridedSliceTakesTheClampedStridedPositions)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    for (const SStridedCase& c : kStridedCases) {
        SCOPED_TRACE(::testing::PrintToString(c.shape) + " from " + ::testing::PrintToString(c.begin) + " to "
            + ::testing::PrintToString(c.end) + " by " + ::testing::PrintToString(c.steps));
        const std::vector<float> values = countingValues(elementsOf(c.shape));
        CMnRefPtr<CMnTensor> data = storedTensor(c.shape, values, kFloat);
        CMnRefPtr<CMnTensor> begin = int32Tensor(c.begin);
        CMnRefPtr<CMnTensor> end = int32Tensor(c.end);
        CMnRefPtr<CMnTensor> steps = int32Tensor(c.steps);
        const std::vector<CMnTensor*> inputs = { data.get(), begin.get(), end.get(), steps.get() };
        const CMnParameterOp op = stridedSliceOp(c.masks);
        const SRuleRun rule = runRule(OpType::StridedSlice, OpParameter::StridedSliceParam,
            [&](auto& b) {
                return MnNet::CreateStridedSliceParam(
                    b, MnNet::DataType::DT_INT32, MnNet::DataType::DT_FLOAT, c.masks.begin, c.masks.end, 0, 0, c.masks.shrink)
                    .Union();
            },
            inputs);
        ASSERT_TRUE(rule.computed) << rule.log;
        // Only the element count is compared, so a shape with the right count but other extents
        // would pass here.
        EXPECT_EQ(elementsOf(rule.shape), static_cast<std::int64_t>(c.taken.size())) << "the rule agrees";
        // One element more than the slice takes: the spare slot must keep its fill, and the output
        // is not empty even when the slice is.
        CMnRefPtr<CMnTensor> out = outputTensor({ static_cast<int>(c.taken.size()) + 1 }, kFloat, Format::NCHW);
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { out.get() });
        ASSERT_EQ(resizeAndRun(*execution, inputs, { out.get() }), CMnErrorCode::NoError);
        std::vector<float> expected;
        for (int position : c.taken)
            expected.push_back(values[static_cast<std::size_t>(position)]);
        std::vector<float> got = storedValues<float>(*out);
        // Drops the spare slot, which the next check looks at by its bits.
        EXPECT_EQ(std::vector<float>(got.begin(), got.end() - 1), expected);
        EXPECT_EQ(out->host<std::uint32_t>()[c.taken.size()], 0xEEEEEEEEu) << "nothing past the block";
    }
}

TEST(CMnCpuSpaceBatchTest, StridedSliceRefusesZeroStepsExtraAxesAndOtherTypes)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> data = storedTensor({ 2, 3 }, countingValues(6), kFloat);
    CMnRefPtr<CMnTensor> out = outputTensor({ 6 }, kFloat, Format::NCHW);
    // The names `one` and `three` give the number of entries, not the values. On data of { 2, 3 },
    // begin 0 to end 2 by 1 takes both rows, 6 elements, which fits `out` but not the 5 of
    // `shortOut`.
    CMnRefPtr<CMnTensor> one = int32Tensor({ 0 });
    CMnRefPtr<CMnTensor> two = int32Tensor({ 2 });
    CMnRefPtr<CMnTensor> zero = int32Tensor({ 0 });
    CMnRefPtr<CMnTensor> stepOne = int32Tensor({ 1 });
    CMnRefPtr<CMnTensor> three = int32Tensor({ 0, 0, 0 });
    CMnRefPtr<CMnTensor> floats = storedTensor<float>({ 1 }, { 1 }, kFloat);
    CMnRefPtr<CMnTensor> shortOut = outputTensor({ 5 }, kFloat, Format::NCHW);
    struct SRefusal {
        std::vector<CMnTensor*> inputs;
        CMnTensor* output;
    };
    const SRefusal refusals[] = {
        { { data.get(), one.get(), two.get(), zero.get() }, out.get() },
        { { data.get(), three.get(), three.get(), three.get() }, out.get() },
        { { data.get(), one.get(), two.get(), floats.get() }, out.get() },
        { { data.get(), one.get(), two.get(), stepOne.get() }, shortOut.get() },
    };
    const CMnParameterOp op = stridedSliceOp({});
    for (const SRefusal& r : refusals) {
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, r.inputs, { r.output });
        CMnErrorCode code = CMnErrorCode::NoError;
        EXPECT_NE(engineLogOf([&] { code = execution->OnResize(r.inputs, { r.output }); }), "");
        EXPECT_EQ(code, CMnErrorCode::SizeError);
    }
    const std::vector<CMnTensor*> inputs = { data.get(), one.get(), two.get(), stepOne.get() };
    // These inputs fit in shape and step, so the type in the parameter is the reason for the
    // refusal. The output must come back with its fill untouched.
    const CMnParameterOp int8 = stridedSliceOp({}, MnNet::DataType::DT_INT8);
    CMnRefPtr<CMnExecution> execution = createExecution(int8, *backend, inputs, { out.get() });
    EXPECT_EQ(resizeAndRun(*execution, inputs, { out.get() }), CMnErrorCode::NotSupported);
    EXPECT_EQ(storedValues<std::uint32_t>(*out), std::vector<std::uint32_t>(6, 0xEEEEEEEEu));
    const CMnParameterOp bare(OpType::StridedSlice, OpParameter::NONE, {});
    EXPECT_FALSE(createExecution(bare, *backend, inputs, { out.get() }));
}

} // namespace
