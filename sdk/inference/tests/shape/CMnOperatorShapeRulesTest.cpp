/*
 * Checks shape rules that are steered by an op's parameter table, such as an axis, slice points or
 * transpose flags. A test passes inferShapes a callback that writes the table; inferShapes builds
 * a net with one op around it, runs the rule on fresh outputs and returns them with the verdict
 * and the log. The tests then compare extents, element types and formats, and for refused input
 * the log text. The outputs belong to the returned SOutputs, while the inputs stay with the test
 * and must live through the call.
 */
#include "CMnSizeComputer.h"
#include "CMnTestTensors.h"
#include "LogCapture.h"
#include "NetBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;
using Table = std::function<flatbuffers::Offset<void>(flatbuffers::FlatBufferBuilder&)>;

// The outputs of one op run through shape inference, and what it logged.
struct SOutputs {
    bool computed = false;
    std::string log;
    // Holds references, so the outputs can still be read after inferShapes has returned.
    std::vector<CMnRefPtr<CMnTensor>> tensors;
    // Does not check the index, which must be below the outputCount given to inferShapes.
    std::vector<int> shape(std::size_t i = 0) const { return tensors[i]->shape(); }
};

// The member must name the kind of table that the callback writes: Union() drops the type, so a
// mismatch would not be caught when compiling. Ops without parameters pass NONE and a null
// callback, which gives an empty offset.
SOutputs inferShapes(OpType type, OpParameter member, const Table& table, const std::vector<CMnTensor*>& inputs,
    std::size_t outputCount = 1)
{
    NetBuilder builder;
    // Written into the net's own builder, because an offset has meaning only there, and before the
    // op is begun, because FlatBuffers does not allow one table to be built inside another.
    const auto parameters = table ? table(builder.builder()) : flatbuffers::Offset<void>();
    const std::vector<std::uint8_t> bytes = builder.op(type, {}, {}, member, parameters).finish();
    const MnNet::Op* op = MnNet::GetNet(bytes.data())->oplists()->Get(0);
    SOutputs result;
    std::vector<CMnTensor*> outputs;
    for (std::size_t i = 0; i < outputCount; ++i) {
        // Starts as a rank 0 NCHW tensor, so a changed shape or format is the rule's work.
        result.tensors.emplace_back(new CMnTensor(0, Format::NCHW));
        outputs.push_back(result.tensors.back().get());
    }
    result.log = engineLogOf([&] { result.computed = CMnSizeComputer::computeOutputSize(op, inputs, outputs); });
    return result;
}

TEST(CMnOperatorShapeRulesTest, ArgMaxKeepsOrDropsTheAxis)
{
    // The inner function copies the arguments, as it is called after this one has returned.
    auto argMax = [](int outMaxVal, int topK, int axis) -> Table {
        return [=](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateArgMax(b, outMaxVal, topK, axis).Union(); };
    };
    auto nhwc = shapedTensor({ 1, 10, 5 }, Format::NHWC);
    // Without topK the axis is dropped: -1 is the last axis of 1x10x5, which leaves 1x10. The
    // result holds indices, hence int32.
    SOutputs out = inferShapes(OpType::ArgMax, OpParameter::ArgMax, argMax(0, 0, -1), { nhwc.get() });
    ASSERT_TRUE(out.computed) << out.log;
    EXPECT_EQ(out.shape(), (std::vector<int> { 1, 10 }));
    EXPECT_EQ(out.tensors[0]->elementType(), kInt32);
    auto packed = shapedTensor({ 1, 1000, 1, 1 }, Format::NC4HW4, kInt8);
    // Each position gets topK indices and, as outMaxVal is set, as many values, so 1000 becomes 1
    // * 2 = 2. Values make the output float even though the input is int8.
    out = inferShapes(OpType::ArgMin, OpParameter::ArgMax, argMax(1, 1, 0), { packed.get() });
    ASSERT_TRUE(out.computed) << out.log;
    EXPECT_EQ(out.shape(), (std::vector<int> { 1, 2, 1, 1 }));
    EXPECT_EQ(out.tensors[0]->elementType(), kFloat);
    auto wide = shapedTensor({ 1, 8, 1, 6 }, Format::NC4HW4);
    // The given axis is 0 in both packed cases, yet here the width goes from 6 to 3, while above,
    // with height and width of 1, the channels shrank. For packed input the shape decides which
    // axis is reduced.
    out = inferShapes(OpType::ArgMax, OpParameter::ArgMax, argMax(0, 3, 0), { wide.get() });
    EXPECT_EQ(out.shape(), (std::vector<int> { 1, 8, 1, 3 }));
    out = inferShapes(OpType::ArgMax, OpParameter::ArgMax, argMax(0, 0, 3), { nhwc.get() });
    EXPECT_FALSE(out.computed);
    EXPECT_NE(out.log.find("axis 3 is outside"), std::string::npos) << out.log;
    // Twice 2147483647 is 4294967294, so the doubling for values must be checked before it is
    // stored as an extent.
    out = inferShapes(OpType::ArgMax, OpParameter::ArgMax, argMax(1, 2147483647, 0), { packed.get() });
    EXPECT_FALSE(out.computed);
    EXPECT_NE(out.log.find("the count of values per position 4294967294 is out of range!"), std::string::npos)
        << out.log;
}

TEST(CMnOperatorShapeRulesTest, CastsAndConstantsTakeTheirTypes)
{
    auto cast = [](MnNet::DataType to) -> Table {
        return [=](flatbuffers::FlatBufferBuilder& b) {
            return MnNet::CreateCastParam(b, MnNet::DataType::DT_FLOAT, to).Union();
        };
    };
    auto input = shapedTensor({ 2, 3 }, Format::NHWC);
    // A 64-bit target type becomes int32 in the output tensor; shape and layout are those of the
    // input.
    SOutputs out = inferShapes(OpType::Cast, OpParameter::CastParam, cast(MnNet::DataType::DT_INT64), { input.get() });
    ASSERT_TRUE(out.computed) << out.log;
    EXPECT_EQ(out.shape(), (std::vector<int> { 2, 3 }));
    EXPECT_EQ(out.tensors[0]->elementType(), kInt32);
    EXPECT_EQ(out.tensors[0]->format(), Format::NHWC);
    // An unsupported target is logged but does not fail the rule, so a caller cannot rely on the
    // verdict alone to notice it.
    out = inferShapes(OpType::Cast, OpParameter::CastParam, cast(MnNet::DataType::DT_INVALID), { input.get() });
    EXPECT_TRUE(out.computed);
    EXPECT_EQ(out.log, "Unsupported data type!\n");
    out = inferShapes(OpType::FloatToInt8, OpParameter::NONE, nullptr, { input.get() });
    EXPECT_EQ(out.tensors[0]->elementType(), kInt8);
    auto bytes = shapedTensor({ 2, 3 }, Format::NHWC, kInt8);
    out = inferShapes(OpType::Int8ToFloat, OpParameter::NONE, nullptr, { bytes.get() });
    EXPECT_EQ(out.tensors[0]->elementType(), kFloat);

    // The extents are captured by value and copied into the buffer when the callback runs, so the
    // pointer to them is needed only during that call.
    auto blob = [](std::vector<int> dims, MnNet::DataType type) -> Table {
        return [=](flatbuffers::FlatBufferBuilder& b) {
            return MnNet::CreateBlobDirect(b, &dims, MnNet::MnNetDataFormat::NHWC, type).Union();
        };
    };
    out = inferShapes(OpType::Const, OpParameter::Blob, blob({ 2, 3 }, MnNet::DataType::DT_INT32), {});
    ASSERT_TRUE(out.computed) << out.log;
    EXPECT_EQ(out.shape(), (std::vector<int> { 2, 3 }));
    EXPECT_EQ(out.tensors[0]->elementType(), kInt32);
    EXPECT_EQ(out.tensors[0]->format(), Format::NHWC);
    // A blob with no field set describes a scalar: rank 0, float and NCHW.
    out = inferShapes(OpType::TrainableParam, OpParameter::Blob,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateBlob(b).Union(); }, {});
    ASSERT_TRUE(out.computed);
    EXPECT_EQ(out.tensors[0]->dimensions(), 0);
    EXPECT_EQ(out.tensors[0]->elementType(), kFloat);
    EXPECT_EQ(out.tensors[0]->format(), Format::NCHW);
    // An extent below zero in the model must make the rule fail rather than reach the tensor.
    out = inferShapes(OpType::Const, OpParameter::Blob, blob({ 2, -3 }, MnNet::DataType::DT_FLOAT), {});
    EXPECT_FALSE(out.computed);
}

TEST(CMnOperatorShapeRulesTest, ConcatenationsJoinAlongTheAxis)
{
    auto axis = [](int value) -> Table {
        return [=](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, value).Union(); };
    };
    auto a = shapedTensor({ 1, 3, 8 }, Format::NHWC);
    auto b = shapedTensor({ 1, 5, 8 }, Format::NCHW, kInt8);
    auto empty = shapedTensor({});
    // The inputs differ in type and layout so that the source of each property can be told. The
    // empty tensor adds nothing to the axis, which is 3 + 5 = 8.
    SOutputs out = inferShapes(OpType::Concat, OpParameter::Axis, axis(1), { empty.get(), a.get(), b.get() });
    ASSERT_TRUE(out.computed) << out.log;
    EXPECT_EQ(out.shape(), (std::vector<int> { 1, 8, 8 }));
    EXPECT_EQ(out.tensors[0]->elementType(), kInt8) << "the last non-empty input's type";
    EXPECT_EQ(out.tensors[0]->format(), Format::NCHW) << "input 0's format";
    auto c = shapedTensor({ 1, 3, 4 });
    // This op has its own table, and its axis -1 is the last one: 8 + 4 = 12.
    out = inferShapes(OpType::QuantizedConcat, OpParameter::QuantizedConcat,
        [](flatbuffers::FlatBufferBuilder& builder) { return MnNet::CreateQuantizedConcat(builder, -1).Union(); },
        { a.get(), c.get() });
    EXPECT_EQ(out.shape(), (std::vector<int> { 1, 3, 12 }));
    auto mismatch = shapedTensor({ 1, 5, 9 });
    // The number in the message is the axis that differs, not an input: 8 against 9 on axis 2. The
    // four-dimensional input below differs at axis 3 in the same way.
    out = inferShapes(OpType::Concat, OpParameter::Axis, axis(1), { a.get(), mismatch.get() });
    EXPECT_FALSE(out.computed);
    EXPECT_EQ(out.log, "Error for concat size of op op0, 2 input not match output!\n");
    auto deeper = shapedTensor({ 1, 3, 8, 1 });
    out = inferShapes(OpType::Concat, OpParameter::Axis, axis(1), { a.get(), deeper.get() });
    EXPECT_EQ(out.log, "Error for concat size of op op0, 3 input not match output!\n");
    // With only empty inputs the rule fails without a word, so the verdict is the only sign.
    out = inferShapes(OpType::Concat, OpParameter::Axis, axis(0), { empty.get() });
    EXPECT_FALSE(out.computed);
    EXPECT_EQ(out.log, "") << "nothing to join";
}

TEST(CMnOperatorShapeRulesTest, MatrixProductsBroadcastTheirBatches)
{
    auto matMul = [](bool a, bool b) -> Table {
        return [=](flatbuffers::FlatBufferBuilder& builder) { return MnNet::CreateMatMul(builder, a, b).Union(); };
    };
    // The last two extents are multiplied as matrices after any transposition, and the ones before
    // them are batches matched from the right. In the last case batches {2, 1} and {4} give {2,
    // 4}, because an extent of 1 stretches and an absent one is taken from the other side.
    struct SCase {
        std::vector<int> a;
        std::vector<int> b;
        bool transposeA;
        bool transposeB;
        std::vector<int> expected;
    } cases[] = {
        { { 2, 3 }, { 3, 4 }, false, false, { 2, 4 } },
        { { 2, 3 }, { 4, 3 }, false, true, { 2, 4 } },
        { { 3, 2 }, { 3, 4 }, true, false, { 2, 4 } },
        { { 5, 2, 3 }, { 3, 4 }, false, false, { 5, 2, 4 } },
        { { 2, 3 }, { 6, 3, 4 }, false, false, { 6, 2, 4 } },
        { { 2, 1, 2, 3 }, { 4, 3, 4 }, false, false, { 2, 4, 2, 4 } },
    };
    for (const SCase& c : cases) {
        auto a = shapedTensor(c.a);
        auto b = shapedTensor(c.b);
        const SOutputs out = inferShapes(
            OpType::MatMul, OpParameter::MatMul, matMul(c.transposeA, c.transposeB), { a.get(), b.get() });
        ASSERT_TRUE(out.computed) << out.log;
        EXPECT_EQ(out.shape(), c.expected) << testing::PrintToString(c.a) << testing::PrintToString(c.b);
    }
    // Its inner extent 3 does not match the 4 rows of the second matrix.
    auto a = shapedTensor({ 2, 2, 3 });
    auto inner = shapedTensor({ 4, 4 });
    SOutputs out = inferShapes(OpType::MatMul, OpParameter::MatMul, matMul(false, false), { a.get(), inner.get() });
    EXPECT_FALSE(out.computed);
    EXPECT_EQ(out.log, "") << "inner extents differ: no message";
    // Here the inner extents agree, so the batches are what fails: 2 against 3, and neither is 1.
    auto batches = shapedTensor({ 3, 3, 4 });
    out = inferShapes(OpType::MatMul, OpParameter::MatMul, matMul(false, false), { a.get(), batches.get() });
    EXPECT_EQ(out.log, "Don't support broadcast for MatMulOp, i0=2, i1=3\n");
}

TEST(CMnOperatorShapeRulesTest, SlicesCutTheAxis)
{
    auto slice = [](int axis, std::vector<int> points, std::int8_t source) -> Table {
        return [=](flatbuffers::FlatBufferBuilder& b) {
            return MnNet::CreateSliceDirect(b, axis, &points, source).Union();
        };
    };
    auto input = shapedTensor({ 2, 8, 3 }, Format::NHWC);
    // With source 0 the points are cut positions: {2, 5} on 8 gives 2, 3 and 3. With source 1 they
    // are sizes, where -1 takes the rest, 8 - 2 = 6. A single size is a count of parts, capped at
    // the number of outputs: {4} with two outputs gives 8 / 2 = 4 each, and {2} with four gives 4
    // and 4 while the outputs left over keep 8. Sizes beyond the outputs are ignored, as in the
    // last case.
    struct SCase {
        int axis;
        std::vector<int> points;
        std::int8_t source;
        std::size_t outputs;
        std::vector<int> extents;
    } cases[] = {
        { 1, { 2, 5 }, 0, 3, { 2, 3, 3 } },
        { -2, { 2, -1 }, 1, 2, { 2, 6 } },
        { 1, { 4 }, 1, 2, { 4, 4 } },
        { 1, { 2 }, 1, 4, { 4, 4, 8, 8 } },
        { 1, { 1, 2, 3 }, 1, 2, { 1, 2 } },
    };
    for (const SCase& c : cases) {
        const SOutputs out = inferShapes(
            OpType::Slice, OpParameter::Slice, slice(c.axis, c.points, c.source), { input.get() }, c.outputs);
        ASSERT_TRUE(out.computed) << out.log;
        for (std::size_t i = 0; i < c.outputs; ++i) {
            EXPECT_EQ(out.shape(i), (std::vector<int> { 2, c.extents[i], 3 }))
                << testing::PrintToString(c.points) << " " << i;
            EXPECT_EQ(out.tensors[i]->format(), Format::NHWC);
        }
    }
    // Two sizes of -1 cannot both take the rest.
    EXPECT_FALSE(inferShapes(OpType::Slice, OpParameter::Slice, slice(1, { -1, -1 }, 1), { input.get() }, 2).computed);
    EXPECT_FALSE(inferShapes(OpType::Slice, OpParameter::Slice, slice(1, { 2, 5 }, 0), { input.get() }, 2).computed)
        << "fewer outputs than parts";
    // The second part would be 8 - 9 = -1.
    EXPECT_FALSE(inferShapes(OpType::Slice, OpParameter::Slice, slice(1, { 9 }, 0), { input.get() }, 2).computed)
        << "a cut beyond the extent leaves a negative part";
    // Parts a model's points put beyond the int range.
    const struct {
        std::vector<int> points;
        std::int8_t source;
        const char* log;
    } outOfRange[] = {
        { { 2147483647, -2147483647 - 1 }, 0, "the axis part -4294967295 is out of range!" },
        { { 2147483647, 2147483647, -1 }, 1, "the axis part -4294967286 is out of range!" },
    };
    for (const auto& c : outOfRange) {
        const SOutputs out
            = inferShapes(OpType::Slice, OpParameter::Slice, slice(1, c.points, c.source), { input.get() }, 3);
        EXPECT_FALSE(out.computed) << testing::PrintToString(c.points);
        EXPECT_NE(out.log.find(c.log), std::string::npos) << out.log;
    }
}

TEST(CMnOperatorShapeRulesTest, ReductionsDropOrKeepTheirAxes)
{
    // An empty list is passed as null, which leaves the field out of the table instead of writing
    // an empty vector.
    auto reduction = [](std::vector<int> dims, bool keep) -> Table {
        return [=](flatbuffers::FlatBufferBuilder& b) {
            return MnNet::CreateReductionParamDirect(b, MnNet::ReductionType::SUM, dims.empty() ? nullptr : &dims, keep)
                .Union();
        };
    };
    auto input = shapedTensor({ 2, 3, 4 }, Format::NHWC, kInt32);
    // Each listed axis is dropped, or kept with extent 1. Naming an axis twice counts once, so {0,
    // 2, 2} leaves 3. -1 is the last axis, while -2 matches none and leaves the shape whole. No
    // axes at all reduce everything to a scalar.
    struct SCase {
        std::vector<int> dims;
        bool keep;
        std::vector<int> expected;
    } cases[] = {
        { { 1 }, false, { 2, 4 } },
        { { 1 }, true, { 2, 1, 4 } },
        { { -1 }, false, { 2, 3 } },
        { { 0, 2, 2 }, false, { 3 } },
        { { -2 }, false, { 2, 3, 4 } },
        { {}, false, {} },
    };
    for (const SCase& c : cases) {
        const SOutputs out
            = inferShapes(OpType::Reduction, OpParameter::ReductionParam, reduction(c.dims, c.keep), { input.get() });
        ASSERT_TRUE(out.computed) << out.log;
        EXPECT_EQ(out.shape(), c.expected) << testing::PrintToString(c.dims);
        EXPECT_EQ(out.tensors[0]->elementType(), kInt32);
        EXPECT_EQ(out.tensors[0]->format(), Format::NHWC);
    }
    // When the table lists no axes, a second input supplies them; axis 0 is kept here as 1.
    auto axes = int32Tensor({ 0 });
    SOutputs out
        = inferShapes(OpType::Reduction, OpParameter::ReductionParam, reduction({}, true), { input.get(), axes.get() });
    EXPECT_EQ(out.shape(), (std::vector<int> { 1, 3, 4 })) << "the axes of input 1";
    // Axes must come as int32, so a float tensor in that place makes the rule fail instead of
    // being read as integers.
    auto floatAxes = shapedTensor({ 1 });
    out = inferShapes(
        OpType::Reduction, OpParameter::ReductionParam, reduction({}, false), { input.get(), floatAxes.get() });
    EXPECT_FALSE(out.computed);
}

} // namespace
