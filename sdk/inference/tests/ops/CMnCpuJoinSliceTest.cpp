/*
 * Checks the CPU Concat, Slice and Const operators on dense and packed tensors. Concat and Slice
 * share one table of shapes: each case cuts a whole into two pieces along an axis, and the tests
 * join the pieces or split the whole, then compare in logical order so that the packing does not
 * matter. Checks are spread over two stages: an unusable table or axis can be refused at creation,
 * while pieces whose shapes do not fit are refused by OnResize before data is copied. Const does
 * its work in OnResize, and a later OnExecute leaves the output alone.
 */
#include "CMnTestOps.h"
#include "LayoutTensors.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;

// The logical values of a tensor: NCHW order for packed ones, stored order otherwise.
std::vector<float> logicalValues(const CMnTensor& tensor)
{
    return tensor.format() == Format::NC4HW4 ? unpackedValues<float>(tensor) : storedValues<float>(tensor);
}

// Counterpart of logicalValues: values are given in logical order and get packed for NC4HW4, so
// one list of numbers serves both kinds of layout.
CMnRefPtr<CMnTensor> logicalTensor(const std::vector<int>& shape, const std::vector<float>& values, Format format)
{
    return format == Format::NC4HW4 ? packedTensor(shape, values, kFloat) : storedTensor(shape, values, kFloat, format);
}

// The offset of 1000 per piece keeps the values of different pieces apart as long as those within
// a piece span less than that, so data taken from the wrong input shows up. The largest piece in
// the cases has 96 elements.
std::vector<float> valuesOfPiece(std::size_t piece, std::int64_t count)
{
    std::vector<float> values = countingValues(count);
    for (float& value : values)
        value += 1000.0f * static_cast<float>(piece);
    return values;
}

// One way to cut a tensor in two. The entries of pieceExtents must add up to the extent of whole
// along axis, since the tests step through the axis by them.
struct SAxisCase {
    Format format;
    std::vector<int> whole;
    std::vector<int> pieceExtents;
    // As the op gives it: negative counts from the end.
    int axis;
};

// Aligned and unaligned channel blocks (3, 4, 5, 8 channels), every other packed axis, dense formats.
const SAxisCase kAxisCases[] = {
    { Format::NCHW, { 1, 8, 2, 3 }, { 3, 5 }, 1 },
    { Format::NCHW, { 2, 6, 2, 2 }, { 2, 4 }, 1 },
    { Format::NHWC, { 1, 2, 3, 8 }, { 3, 5 }, -1 },
    { Format::NC4HW4, { 2, 12, 2, 3 }, { 4, 8 }, 1 },
    { Format::NC4HW4, { 2, 8, 2, 3 }, { 3, 5 }, 1 },
    { Format::NC4HW4, { 2, 8, 3, 3 }, { 5, 3 }, 1 },
    { Format::NC4HW4, { 1, 7, 2, 2 }, { 4, 3 }, 1 },
    { Format::NC4HW4, { 2, 6, 3, 3 }, { 3, 3 }, 1 },
    { Format::NC4HW4, { 3, 5, 2, 3 }, { 2, 1 }, 0 },
    { Format::NC4HW4, { 2, 5, 5, 3 }, { 2, 3 }, 2 },
    { Format::NC4HW4, { 2, 3, 2, 7 }, { 4, 3 }, -1 },
};

// Replaces the extent along the axis with that of the piece. For { 1, 2, 3, 8 } and axis -1 the
// axis becomes -1 + 4 = 3, and piece 0 has shape { 1, 2, 3, 3 }.
std::vector<int> pieceShape(const SAxisCase& c, std::size_t piece)
{
    const int axis = c.axis < 0 ? c.axis + static_cast<int>(c.whole.size()) : c.axis;
    std::vector<int> shape = c.whole;
    shape[static_cast<std::size_t>(axis)] = c.pieceExtents[piece];
    return shape;
}

flatbuffers::Offset<void> axisTable(flatbuffers::FlatBufferBuilder& b, int axis)
{
    return MnNet::CreateAxis(b, axis).Union();
}

// Joins the pieces and cuts the result apart again with axisBlock. Cuts at a multiple of four
// channels start on a fresh packed block, whereas after a piece of 3 channels the next one begins
// in lane 3 of a block already in use, so its values change lanes on the way.
TEST(CMnCpuJoinSliceTest, ConcatPutsEachInputAtItsPlaceAlongTheAxis)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    for (const SAxisCase& c : kAxisCases) {
        SCOPED_TRACE(::testing::Message() << "case of " << c.whole[1] << " channels, axis " << c.axis << ", format "
                                          << static_cast<int>(c.format));
        // The pieces vector owns the tensors and inputs borrows plain pointers to them, so pieces
        // has to outlive the run.
        std::vector<CMnRefPtr<CMnTensor>> pieces;
        std::vector<CMnTensor*> inputs;
        for (std::size_t i = 0; i < c.pieceExtents.size(); ++i) {
            const std::vector<int> shape = pieceShape(c, i);
            pieces.push_back(logicalTensor(shape, valuesOfPiece(i, elementsOf(shape)), c.format));
            inputs.push_back(pieces.back().get());
        }
        CMnRefPtr<CMnTensor> out = outputTensor(c.whole, kFloat, c.format);
        // The op gets the axis as the case states it, possibly negative, so resolving it is left
        // to the operator; the test works out its own positive axis below.
        const CMnParameterOp op(OpType::Concat, OpParameter::Axis, [&](auto& b) { return axisTable(b, c.axis); });
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { out.get() });
        ASSERT_TRUE(execution);
        ASSERT_EQ(resizeAndRun(*execution, inputs, { out.get() }), CMnErrorCode::NoError);
        const int axis = c.axis < 0 ? c.axis + static_cast<int>(c.whole.size()) : c.axis;
        const std::vector<float> joined = logicalValues(*out);
        // The running offset is where a piece starts along the axis. With extents 3 and 5 the
        // pieces are looked for at 0 and at 3.
        int offset = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(axisBlock(joined, c.whole, axis, offset, c.pieceExtents[i]), logicalValues(*pieces[i])) << i;
            offset += c.pieceExtents[i];
        }
        // A whole of 7 channels leaves one lane of its second block unused, and logicalValues does
        // not show such lanes, so they are checked separately for zeros.
        if (c.format == Format::NC4HW4)
            EXPECT_TRUE(paddingLanesAreZero<float>(*out));
    }
}

// The reverse of the join: the whole goes in, and output i must equal the run of pieceExtents[i]
// entries that starts where the outputs before it end.
TEST(CMnCpuJoinSliceTest, SliceGivesEachOutputItsRunAlongTheAxis)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    for (const SAxisCase& c : kAxisCases) {
        SCOPED_TRACE(::testing::Message() << "case of " << c.whole[1] << " channels, axis " << c.axis << ", format "
                                          << static_cast<int>(c.format));
        const std::vector<float> values = countingValues(elementsOf(c.whole));
        CMnRefPtr<CMnTensor> in = logicalTensor(c.whole, values, c.format);
        std::vector<CMnRefPtr<CMnTensor>> pieces;
        std::vector<CMnTensor*> outputs;
        for (std::size_t i = 0; i < c.pieceExtents.size(); ++i) {
            pieces.push_back(outputTensor(pieceShape(c, i), kFloat, c.format));
            outputs.push_back(pieces.back().get());
        }
        const CMnParameterOp op(OpType::Slice, OpParameter::Slice,
            [&](auto& b) { return MnNet::CreateSlice(b, c.axis).Union(); });
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { in.get() }, outputs);
        ASSERT_TRUE(execution);
        ASSERT_EQ(resizeAndRun(*execution, { in.get() }, outputs), CMnErrorCode::NoError);
        const int axis = c.axis < 0 ? c.axis + static_cast<int>(c.whole.size()) : c.axis;
        int offset = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(logicalValues(*pieces[i]), axisBlock(values, c.whole, axis, offset, c.pieceExtents[i])) << i;
            // A piece of 3 channels cut from a block of four must not bring the neighbour's value
            // along in its spare lane.
            if (c.format == Format::NC4HW4)
                EXPECT_TRUE(paddingLanesAreZero<float>(*pieces[i])) << i;
            offset += c.pieceExtents[i];
        }
    }
}

// Joining along the last axis interleaves rows: output row 0 is 1, 2, 3 from the first input
// followed by 11 to 15 from the second, and then row 1 follows in the same way. This also covers
// integer elements.
TEST(CMnCpuJoinSliceTest, Int32RowsJoinThreeThenFive)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> a = storedTensor<std::int32_t>({ 2, 3 }, { 1, 2, 3, 4, 5, 6 }, kInt32);
    CMnRefPtr<CMnTensor> b = storedTensor<std::int32_t>({ 2, 5 }, { 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }, kInt32);
    CMnRefPtr<CMnTensor> out = outputTensor({ 2, 8 }, kInt32, Format::NCHW);
    const CMnParameterOp op(OpType::Concat, OpParameter::Axis, [](auto& t) { return axisTable(t, 1); });
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { a.get(), b.get() }, { out.get() });
    ASSERT_EQ(resizeAndRun(*execution, { a.get(), b.get() }, { out.get() }), CMnErrorCode::NoError);
    EXPECT_EQ(storedValues<std::int32_t>(*out),
        (std::vector<std::int32_t> { 1, 2, 3, 11, 12, 13, 14, 15, 4, 5, 6, 16, 17, 18, 19, 20 }));
}

// Shapes are judged in OnResize, so creation succeeds for each row here and the resize reports
// SizeError and logs a message.
TEST(CMnCpuJoinSliceTest, PiecesThatDoNotFitTheWholeAreRefusedBeforeAnyCopy)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> in = storedTensor<float>({ 2, 3 }, countingValues(6), kFloat);
    CMnRefPtr<CMnTensor> wide = storedTensor<float>({ 2, 4 }, countingValues(8), kFloat);
    CMnRefPtr<CMnTensor> rows = storedTensor<float>({ 3, 3 }, countingValues(9), kFloat);
    CMnRefPtr<CMnTensor> out = outputTensor({ 2, 5 }, kFloat, Format::NCHW);
    const CMnParameterOp concat(OpType::Concat, OpParameter::Axis, [](auto& b) { return axisTable(b, 1); });
    const CMnParameterOp farConcat(OpType::Concat, OpParameter::Axis, [](auto& b) { return axisTable(b, 4); });
    const CMnParameterOp slice(
        OpType::Slice, OpParameter::Slice, [](auto& b) { return MnNet::CreateSlice(b, 1).Union(); });
    struct SRefusal {
        const CMnParameterOp* op;
        std::vector<CMnTensor*> inputs;
        std::vector<CMnTensor*> outputs;
    };
    // The rows fail in turn because 3 + 4 is not the 5 of the output, because the inputs differ in
    // rows (2 against 3), because axis 4 does not exist in a matrix, because one slice output of 5
    // does not use up an input of 3, and because the slice output has the right width but 3 rows
    // instead of 2.
    const SRefusal refusals[] = {
        { &concat, { in.get(), wide.get() }, { out.get() } },
        { &concat, { in.get(), rows.get() }, { out.get() } },
        { &farConcat, { in.get(), in.get() }, { out.get() } },
        { &slice, { in.get() }, { out.get() } },
        { &slice, { in.get() }, { rows.get() } },
    };
    for (const SRefusal& r : refusals) {
        CMnRefPtr<CMnExecution> execution = createExecution(*r.op, *backend, r.inputs, r.outputs);
        ASSERT_TRUE(execution);
        CMnErrorCode code = CMnErrorCode::NoError;
        EXPECT_NE(engineLogOf([&] { code = execution->OnResize(r.inputs, r.outputs); }), "");
        EXPECT_EQ(code, CMnErrorCode::SizeError);
    }
    // The 2 by 5 output must still hold the 0xEE bytes it had before the refusals. It is read as
    // integers so that the bit patterns are compared and not float values.
    EXPECT_EQ(storedValues<std::uint32_t>(*out), std::vector<std::uint32_t>(10, 0xEEEEEEEEu));
}

// These cases must fail at creation: a Slice with no table, a cut of packed int8 data along
// channels, and axis -5, which for four dimensions resolves to -1.
TEST(CMnCpuJoinSliceTest, SliceWithoutItsTableOrOfPackedBytesOnChannelsHasNoExecution)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> in = outputTensor({ 1, 8, 2, 2 }, kInt8, Format::NC4HW4);
    CMnRefPtr<CMnTensor> out = outputTensor({ 1, 4, 2, 2 }, kInt8, Format::NC4HW4);
    const CMnParameterOp bare(OpType::Slice, OpParameter::NONE, {});
    const CMnParameterOp channels(
        OpType::Slice, OpParameter::Slice, [](auto& b) { return MnNet::CreateSlice(b, 1).Union(); });
    const CMnParameterOp outside(
        OpType::Slice, OpParameter::Slice, [](auto& b) { return MnNet::CreateSlice(b, -5).Union(); });
    const CMnParameterOp heights(
        OpType::Slice, OpParameter::Slice, [](auto& b) { return MnNet::CreateSlice(b, 2).Union(); });
    for (const CMnParameterOp* op : { &bare, &channels, &outside }) {
        CMnRefPtr<CMnExecution> execution;
        EXPECT_NE(engineLogOf([&] { execution = createExecution(*op, *backend, { in.get() }, { out.get(), out.get() }); }), "");
        EXPECT_FALSE(execution);
    }
    // The same packed bytes can be sliced along the height, so the refusal above concerns the
    // channel axis and not the element type as such. The output shape does not fit a cut by
    // height, yet creation succeeds, as fit is a matter for the resize.
    EXPECT_TRUE(createExecution(heights, *backend, { in.get() }, { out.get() }));
    // With no input tensor to look at, creation must still end in a null execution.
    EXPECT_FALSE(createExecution(channels, *backend, {}, { out.get() }));
}

flatbuffers::Offset<void> blobTable(flatbuffers::FlatBufferBuilder& b, MnNet::DataType type, bool withType,
    const std::vector<float>& floats, const std::vector<int>& ints, const std::vector<std::uint8_t>& bytes)
{
    // The vectors are created before BlobBuilder opens its table, because flatbuffers does not
    // allow a vector to be started inside an unfinished table. An empty list leaves its field
    // absent.
    const auto f = floats.empty() ? 0 : b.CreateVector(floats);
    const auto i = ints.empty() ? 0 : b.CreateVector(ints);
    const auto u = bytes.empty() ? 0 : b.CreateVector(bytes);
    MnNet::BlobBuilder blob(b);
    // Without this the field is not stored and a reader gets the schema's default; the first Const
    // case relies on that default selecting the floats.
    if (withType)
        blob.add_dataType(type);
    if (!floats.empty())
        blob.add_float32s(f);
    if (!ints.empty())
        blob.add_int32s(i);
    if (!bytes.empty())
        blob.add_uint8s(u);
    return blob.Finish().Union();
}

// The table carries three different arrays at once, so a match proves that the data type picked
// the right one.
TEST(CMnCpuJoinSliceTest, ConstFillsItsOutputAtResizeFromTheArrayItsTypeSelects)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    const std::vector<float> floats = { 1.5f, -2.0f, 3.25f };
    const std::vector<int> ints = { 7, -8, 9 };
    const std::vector<std::uint8_t> bytes = { 200, 1, 2 };
    struct SConstCase {
        bool withType;
        MnNet::DataType type;
        CMnElementType element;
        std::vector<std::uint8_t> expected;
    };
    // Expected values are kept as raw bytes so that float, int and byte cases compare in one way;
    // three floats become 12 bytes.
    auto bytesOf = [](const auto& values) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(values.data());
        return std::vector<std::uint8_t>(first, first + values.size() * sizeof(values[0]));
    };
    const SConstCase cases[] = {
        { false, MnNet::DataType::DT_FLOAT, kFloat, bytesOf(floats) },
        { true, MnNet::DataType::DT_FLOAT, kFloat, bytesOf(floats) },
        { true, MnNet::DataType::DT_INT32, kInt32, bytesOf(ints) },
        { true, MnNet::DataType::DT_QUINT8, { CMnElementType::UnsignedInt, 8, 1 }, bytes },
    };
    for (const SConstCase& c : cases) {
        CMnRefPtr<CMnTensor> out = outputTensor({ 3 }, c.element, Format::NCHW);
        const CMnParameterOp op(OpType::Const, OpParameter::Blob,
            [&](auto& b) { return blobTable(b, c.type, c.withType, floats, ints, bytes); });
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, {}, { out.get() });
        ASSERT_TRUE(execution);
        // The output is compared after the resize alone, before any run.
        ASSERT_EQ(execution->OnResize({}, { out.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(std::vector<std::uint8_t>(out->host(), out->host() + out->size()), c.expected);
        // The first bytes are cleared to see whether a run writes them again. The byte case starts
        // with 200, so a refill there could not go unnoticed.
        std::memset(out->host(), 0, 3);
        EXPECT_EQ(execution->OnExecute({}, { out.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(out->host()[0], 0) << "runs leave the output to the resize";
    }
}

// The output needs four floats. The tables offer three, then four ints under a float type, then a
// type of DT_INT8 with float and int arrays present, and lastly nothing. Each must be refused with
// a log message when the execution is created, the third through TrainableParam instead of Const.
TEST(CMnCpuJoinSliceTest, ConstWithoutEnoughValuesOfItsTypeHasNoExecution)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> out = outputTensor({ 4 }, kFloat, Format::NCHW);
    const std::vector<float> three = { 1, 2, 3 };
    const std::vector<float> four = { 1, 2, 3, 4 };
    const std::vector<int> ints = { 1, 2, 3, 4 };
    const CMnParameterOp shortArray(OpType::Const, OpParameter::Blob,
        [&](auto& b) { return blobTable(b, MnNet::DataType::DT_FLOAT, false, three, {}, {}); });
    const CMnParameterOp otherArray(OpType::Const, OpParameter::Blob,
        [&](auto& b) { return blobTable(b, MnNet::DataType::DT_FLOAT, true, {}, ints, {}); });
    const CMnParameterOp otherType(OpType::TrainableParam, OpParameter::Blob,
        [&](auto& b) { return blobTable(b, MnNet::DataType::DT_INT8, true, four, ints, {}); });
    const CMnParameterOp noTable(OpType::Const, OpParameter::NONE, {});
    for (const CMnParameterOp* op : { &shortArray, &otherArray, &otherType, &noTable }) {
        CMnRefPtr<CMnExecution> execution;
        EXPECT_NE(engineLogOf([&] { execution = createExecution(*op, *backend, {}, { out.get() }); }), "");
        EXPECT_FALSE(execution);
    }
}

} // namespace
