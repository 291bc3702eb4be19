/*
 * Runs the CPU backend's reshape, squeeze, unsqueeze, shape, transpose and permute operators on
 * small tensors and compares the results with plain reference permutations. A test builds an op,
 * asks createExecution for an execution that fits the given tensors, and lets resizeAndRun prepare
 * and run it. Results are read back with unpackedValues from packed NC4HW4 tensors and with
 * storedValues from dense ones. Refusals show up in two places: some operators give no usable
 * execution at creation, others return an error code from OnResize, usually checked together with
 * a log message.
 */
#include "CMnCpuWrapPermute.h"
#include "CMnTestOps.h"
#include "CMnTestTensors.h"
#include "LayoutTensors.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;

// A reshape of a packed tensor has to pick an order in which to walk the elements, and the layout
// in the op's table decides it. Both passes use the same input and output extents, so a kernel
// that ignored the layout would fail one of them.
TEST(CMnCpuReorderTest, ReshapeOfAPackedTensorKeepsTheOrderOfItsLayout)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    const std::vector<float> nchw = countingValues(12);
    // The same values in NHWC order: pixel 0's three channels first.
    const std::vector<float> nhwc = permutedValues(nchw, { 1, 3, 2, 2 }, { 0, 2, 3, 1 });
    // For NCHW the twelve output channels are values 0, 1, 2 and so on of the input. For NHWC they
    // start with elements 0, 4 and 8, the three channels of the first pixel, because each channel
    // plane holds four values.
    for (const auto& [layout, expected] :
        { std::pair { MnNet::MnNetDataFormat::NCHW, nchw }, std::pair { MnNet::MnNetDataFormat::NHWC, nhwc } }) {
        CMnRefPtr<CMnTensor> in = packedTensor({ 1, 3, 2, 2 }, nchw, kFloat);
        CMnRefPtr<CMnTensor> out = outputTensor({ 1, 12, 1, 1 }, kFloat, Format::NC4HW4);
        // The capture copies layout into a variable of its own, since a C++17 lambda cannot
        // capture a structured binding by its name alone.
        const CMnParameterOp op(OpType::Reshape, OpParameter::Reshape,
            [layout = layout](auto& b) { return MnNet::CreateReshape(b, 0, layout).Union(); });
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { in.get() }, { out.get() });
        ASSERT_TRUE(execution);
        ASSERT_EQ(resizeAndRun(*execution, { in.get() }, { out.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(unpackedValues<float>(*out), expected);
        EXPECT_TRUE(paddingLanesAreZero<float>(*out));
    }
}

// Input and output share one format here, so the bytes keep their order whatever that format is,
// and the expected values are the same for NCHW and NHWC.
TEST(CMnCpuReorderTest, ReshapeSqueezeAndUnsqueezeOfDenseTensorsCopyTheBytes)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    for (const OpType type : { OpType::Reshape, OpType::Squeeze, OpType::Unsqueeze }) {
        for (const Format format : { Format::NCHW, Format::NHWC }) {
            CMnRefPtr<CMnTensor> in = storedTensor({ 1, 2, 3, 2 }, countingValues(12), kFloat, format);
            CMnRefPtr<CMnTensor> out = outputTensor({ 2, 6 }, kFloat, format);
            // No parameter table is given, so the target extents 2 x 6 reach the execution through
            // the output tensor alone.
            const CMnParameterOp op(type, OpParameter::NONE, {});
            CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { in.get() }, { out.get() });
            ASSERT_EQ(resizeAndRun(*execution, { in.get() }, { out.get() }), CMnErrorCode::NoError);
            EXPECT_EQ(storedValues<float>(*out), countingValues(12));
        }
    }
    // Five elements against six: a copy sized by either side would run past the other or leave a
    // value unset, so OnResize must refuse the pair.
    CMnRefPtr<CMnTensor> small = storedTensor({ 5 }, countingValues(5), kFloat);
    CMnRefPtr<CMnTensor> large = outputTensor({ 6 }, kFloat, Format::NCHW);
    // Reshape goes from six elements to five and Squeeze from five to six, so the mismatch is
    // tried in both directions.
    for (const OpType type : { OpType::Reshape, OpType::Squeeze }) {
        const CMnParameterOp op(type, OpParameter::NONE, {});
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { large.get() }, { small.get() });
        CMnErrorCode code = CMnErrorCode::NoError;
        if (type == OpType::Squeeze)
            execution = createExecution(op, *backend, { small.get() }, { large.get() });
        // These lists must name the same pair that the execution was created for above, so they
        // repeat the choice by type.
        const std::vector<CMnTensor*> in = { type == OpType::Squeeze ? small.get() : large.get() };
        const std::vector<CMnTensor*> out = { type == OpType::Squeeze ? large.get() : small.get() };
        // engineLogOf returns what was logged while the lambda ran, so the error code has to leave
        // through the captured variable.
        EXPECT_NE(engineLogOf([&] { code = execution->OnResize(in, out); }), "");
        EXPECT_EQ(code, CMnErrorCode::SizeError);
    }
}

TEST(CMnCpuReorderTest, ShapeReportsPackedExtentsInTheOutputsOrder)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> in(CMnTensor::createDevice({ 1, 3, 224, 160 }, kFloat, Format::NC4HW4));
    const CMnParameterOp op(OpType::Shape, OpParameter::NONE, {});
    // The output's format picks the order of the reported extents, although the input is NC4HW4 in
    // both rounds: 1, 224, 160, 3 for NHWC and 1, 3, 224, 160 for NCHW.
    for (const auto& [format, expected] : { std::pair { Format::NHWC, std::vector<std::int32_t> { 1, 224, 160, 3 } },
             std::pair { Format::NCHW, std::vector<std::int32_t> { 1, 3, 224, 160 } } }) {
        CMnRefPtr<CMnTensor> out = outputTensor({ 4 }, kInt32, format);
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { in.get() }, { out.get() });
        ASSERT_EQ(resizeAndRun(*execution, { in.get() }, { out.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(storedValues<std::int32_t>(*out), expected);
    }
    // Three slots cannot hold the extents of a four-dimensional input.
    CMnRefPtr<CMnTensor> shortOut = outputTensor({ 3 }, kInt32, Format::NCHW);
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { in.get() }, { shortOut.get() });
    EXPECT_NE(
        engineLogOf([&] { EXPECT_EQ(execution->OnResize({ in.get() }, { shortOut.get() }), CMnErrorCode::SizeError); }),
        "");
}

// Every permutation of the rank, in lexicographic order.
std::vector<std::vector<int>> permutationsOf(int rank)
{
    std::vector<int> perm(static_cast<std::size_t>(rank));
    for (int i = 0; i < rank; ++i)
        perm[static_cast<std::size_t>(i)] = i;
    std::vector<std::vector<int>> all;
    // next_permutation returns false once it wraps round to sorted order, so the start must be the
    // sorted sequence or the earlier permutations would be missed. Pushing before stepping keeps
    // the identity: rank 3 gives 0 1 2 first and six entries in all.
    do
        all.push_back(perm);
    while (std::next_permutation(perm.begin(), perm.end()));
    return all;
}

// T is the type the values are read and written as, and type is what the tensors are created with,
// so a caller must pass a matching pair. A failed ASSERT leaves this helper but not the test that
// called it.
template <typename T> void expectTransposes(CMnCpuBackend& backend, const std::vector<int>& shape, CMnElementType type)
{
    const std::vector<T> values = countingValues<T>(elementsOf(shape));
    const CMnParameterOp op(OpType::Transpose, OpParameter::NONE, {});
    for (const std::vector<int>& perm : permutationsOf(static_cast<int>(shape.size()))) {
        CMnRefPtr<CMnTensor> in = storedTensor(shape, values, type);
        // Transpose takes its permutation as a second input tensor, not from the op's table, which
        // is why one op serves every round while the tensors and the execution are made anew.
        CMnRefPtr<CMnTensor> permTensor = int32Tensor(perm);
        CMnRefPtr<CMnTensor> out = outputTensor(permutedShape(shape, perm), type, Format::NCHW);
        const std::vector<CMnTensor*> inputs = { in.get(), permTensor.get() };
        CMnRefPtr<CMnExecution> execution = createExecution(op, backend, inputs, { out.get() });
        ASSERT_EQ(resizeAndRun(*execution, inputs, { out.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(storedValues<T>(*out), permutedValues(values, shape, perm))
            << ::testing::PrintToString(shape) << " by " << ::testing::PrintToString(perm);
    }
}

// The element types cover widths of 1, 2 and 4 bytes, and the shapes cover ranks 2 to 5. Two
// shapes contain an extent of 1, which can move without changing the order of the elements. Rank 5
// alone gives 120 permutations.
TEST(CMnCpuReorderTest, TransposeMovesEveryPermutationOfElementsOfEachSize)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    expectTransposes<float>(*backend, { 2, 3 }, kFloat);
    expectTransposes<float>(*backend, { 2, 3, 4 }, kFloat);
    expectTransposes<std::int32_t>(*backend, { 2, 3, 1, 5 }, kInt32);
    expectTransposes<float>(*backend, { 2, 1, 3, 2, 3 }, kFloat);
    expectTransposes<std::int8_t>(*backend, { 3, 2, 5, 2 }, kInt8);
    expectTransposes<std::int16_t>(*backend, { 3, 2, 5 }, kInt16);
}

TEST(CMnCpuReorderTest, TransposeRefusesBadPermutationsAndSixDimensionsToReorder)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    const CMnParameterOp op(OpType::Transpose, OpParameter::NONE, {});
    CMnRefPtr<CMnTensor> matrix = storedTensor({ 2, 3 }, countingValues(6), kFloat);
    CMnRefPtr<CMnTensor> transposed = outputTensor({ 3, 2 }, kFloat, Format::NCHW);
    CMnRefPtr<CMnTensor> six = storedTensor({ 2, 1, 1, 1, 1, 3 }, countingValues(6), kFloat);
    CMnRefPtr<CMnTensor> sixOut = outputTensor({ 3, 1, 1, 1, 1, 2 }, kFloat, Format::NCHW);
    CMnRefPtr<CMnTensor> repeated = int32Tensor({ 0, 0 });
    CMnRefPtr<CMnTensor> outside = int32Tensor({ 1, 2 });
    CMnRefPtr<CMnTensor> shortPerm = int32Tensor({ 1 });
    CMnRefPtr<CMnTensor> floatPerm = storedTensor<float>({ 2 }, { 1, 0 }, kFloat);
    CMnRefPtr<CMnTensor> swapEnds = int32Tensor({ 5, 1, 2, 3, 4, 0 });
    CMnRefPtr<CMnTensor> swap = int32Tensor({ 1, 0 });
    // The pointers do not own their tensors: the reference pointers declared above must stay alive
    // until the loop over the refusals ends.
    struct SRefusal {
        std::vector<CMnTensor*> inputs;
        CMnTensor* output;
        CMnErrorCode code;
    };
    // In order: dimension 0 named twice, an index 2 outside rank 2, one entry for two dimensions,
    // the right values stored as floats, an output still shaped 2 x 3 where the swap needs 3 x 2,
    // and a valid permutation that really reorders six dimensions. The last is a limit of the
    // operator and not a bad argument, hence its different code.
    const SRefusal refusals[] = {
        { { matrix.get(), repeated.get() }, transposed.get(), CMnErrorCode::SizeError },
        { { matrix.get(), outside.get() }, transposed.get(), CMnErrorCode::SizeError },
        { { matrix.get(), shortPerm.get() }, transposed.get(), CMnErrorCode::SizeError },
        { { matrix.get(), floatPerm.get() }, transposed.get(), CMnErrorCode::SizeError },
        { { matrix.get(), swap.get() }, matrix.get(), CMnErrorCode::SizeError },
        { { six.get(), swapEnds.get() }, sixOut.get(), CMnErrorCode::NotSupported },
    };
    for (const SRefusal& r : refusals) {
        // Creation has to succeed even for the bad rows, because the refusal is expected from
        // OnResize.
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, r.inputs, { r.output });
        CMnErrorCode code = CMnErrorCode::NoError;
        EXPECT_NE(engineLogOf([&] { code = execution->OnResize(r.inputs, { r.output }); }), "");
        EXPECT_EQ(code, r.code);
    }
    // Output tensors start out filled with 0xEE bytes, so an unchanged pattern shows that the
    // refused resize wrote nothing.
    EXPECT_EQ(storedValues<std::uint32_t>(*sixOut), std::vector<std::uint32_t>(6, 0xEEEEEEEEu));
    // Moving only dimensions of extent 1 is a copy, at any rank.
    CMnRefPtr<CMnTensor> moved = int32Tensor({ 0, 2, 1, 4, 3, 5 });
    CMnRefPtr<CMnTensor> copy = outputTensor({ 2, 1, 1, 1, 1, 3 }, kFloat, Format::NCHW);
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { six.get(), moved.get() }, { copy.get() });
    ASSERT_EQ(resizeAndRun(*execution, { six.get(), moved.get() }, { copy.get() }), CMnErrorCode::NoError);
    EXPECT_EQ(storedValues<float>(*copy), countingValues(6));
}

// FlatBuffers cannot build a vector while a table is open. As an argument, the vector is finished
// before CreatePermute starts its table.
flatbuffers::Offset<void> permuteTable(flatbuffers::FlatBufferBuilder& b, const std::vector<int>& perm)
{
    return MnNet::CreatePermute(b, b.CreateVector(perm)).Union();
}

// Runs one Permute through the creator's choice, or through the transpose wrapper when asked.
std::vector<float> permuteOnce(
    CMnCpuBackend& backend, CMnTensor& in, const std::vector<int>& perm, bool wrapped, CMnRefPtr<CMnTensor>& out)
{
    // The output takes the input's format, so a packed input gives a packed result, and the choice
    // of reader at the end can go by the input. It is handed back through the parameter so that
    // the caller can also inspect its padding lanes.
    out = outputTensor(permutedShape(in.shape(), perm), kFloat, in.format());
    CMnRefPtr<CMnExecution> execution;
    if (wrapped) {
        // Constructing the wrapper directly bypasses the creator, which might choose another
        // execution for the same permutation.
        execution.reset(new CMnCpuWrapPermute(&backend, perm));
    } else {
        const CMnParameterOp op(OpType::Permute, OpParameter::Permute, [&](auto& b) { return permuteTable(b, perm); });
        execution = createExecution(op, backend, { &in }, { out.get() });
    }
    // An execution can exist and still report itself invalid, so both are checked. The return
    // below guards only against a null pointer.
    EXPECT_TRUE(execution && execution->valid());
    if (!execution)
        return {};
    EXPECT_EQ(resizeAndRun(*execution, { &in }, { out.get() }), CMnErrorCode::NoError);
    return in.format() == Format::NC4HW4 ? unpackedValues<float>(*out) : storedValues<float>(*out);
}

TEST(CMnCpuReorderTest, EveryPermuteOfPackedAndDenseTensorsMatchesTheReferenceThroughBothExecutions)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    // With 5, 3 and 10 channels the last block of four is partly filled: 10 channels take three
    // blocks and leave two padding lanes. Permuting moves other extents into the channel position,
    // so the padding of the output changes from round to round.
    for (const std::vector<int>& shape :
        { std::vector<int> { 2, 5, 3, 4 }, std::vector<int> { 1, 3, 2, 4, 5 }, std::vector<int> { 1, 10, 9, 6 } }) {
        const std::vector<float> values = countingValues(elementsOf(shape));
        for (const std::vector<int>& perm : permutationsOf(static_cast<int>(shape.size()))) {
            SCOPED_TRACE(::testing::PrintToString(shape) + " by " + ::testing::PrintToString(perm));
            const std::vector<float> expected = permutedValues(values, shape, perm);
            CMnRefPtr<CMnTensor> packed = packedTensor(shape, values, kFloat);
            CMnRefPtr<CMnTensor> dense = storedTensor(shape, values, kFloat);
            CMnRefPtr<CMnTensor> out;
            // Each call replaces out, so the padding check must directly follow the run it belongs
            // to.
            EXPECT_EQ(permuteOnce(*backend, *packed, perm, false, out), expected);
            EXPECT_TRUE(paddingLanesAreZero<float>(*out));
            EXPECT_EQ(permuteOnce(*backend, *packed, perm, true, out), expected);
            EXPECT_TRUE(paddingLanesAreZero<float>(*out));
            EXPECT_EQ(permuteOnce(*backend, *dense, perm, false, out), expected);
        }
    }
}

TEST(CMnCpuReorderTest, PermuteWithoutAReorderOfTheInputsDimensionsHasNoExecution)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> in = packedTensor({ 1, 3, 2, 2 }, countingValues(12), kFloat);
    CMnRefPtr<CMnTensor> out = outputTensor({ 1, 2, 2, 3 }, kFloat, Format::NC4HW4);
    // Four ways to be wrong for a rank of 4: too few entries, dimension 3 named twice, index 4
    // outside the rank, and five entries. The permutation is part of the op here, so it can be
    // rejected at creation, whereas Transpose has to wait for its tensor at resize.
    for (const std::vector<int>& perm : { std::vector<int> { 0, 2, 3 }, std::vector<int> { 0, 2, 3, 3 },
             std::vector<int> { 0, 1, 2, 4 }, std::vector<int> { 0, 1, 2, 3, 4 } }) {
        const CMnParameterOp op(OpType::Permute, OpParameter::Permute, [&](auto& b) { return permuteTable(b, perm); });
        CMnRefPtr<CMnExecution> execution;
        EXPECT_NE(engineLogOf([&] { execution = createExecution(op, *backend, { in.get() }, { out.get() }); }), "");
        EXPECT_FALSE(execution);
    }
    // This op claims to be a Permute but carries no table at all, so there is no permutation to
    // look at.
    const CMnParameterOp bare(OpType::Permute, OpParameter::NONE, {});
    EXPECT_FALSE(createExecution(bare, *backend, { in.get() }, { out.get() }));

    // A table without dims, over an input of no dimensions, has no list to read.
    CMnRefPtr<CMnTensor> scalar(CMnTensor::create({}, kFloat, nullptr, Format::NCHW));
    const CMnParameterOp noDims(
        OpType::Permute, OpParameter::Permute, [](auto& b) { return MnNet::CreatePermute(b).Union(); });
    const CMnRefPtr<CMnExecution> execution = createExecution(noDims, *backend, { scalar.get() }, { out.get() });
    // The refusal may come as no execution or as one that reports itself invalid. The null test
    // goes first so that valid() is not called through a null pointer.
    EXPECT_TRUE(!execution || !execution->valid());
}

} // namespace
