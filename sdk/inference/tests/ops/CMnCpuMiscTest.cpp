/*
 * Checks the CPU Rank, Fill and ScatterNd operators, which need no parameter table and so go
 * through one helper, runPlainOp. It creates, resizes and runs the op and folds the outcome into a
 * single error code. Outputs are often preset to -1, so that elements an operator fails to write
 * or clear stand out. ScatterNd gets the most attention: duplicates add up, tuples outside the
 * output are skipped with a log message, and unfit inputs end in an error.
 */
#include "CMnCpuScatterNd.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

namespace {

using MnNet::OpParameter;
using MnNet::OpType;

// A refused creation is reported as NoExecution, which keeps it distinct from errors raised while
// resizing or running. The backend is declared before the execution and is therefore released
// after it.
CMnErrorCode runPlainOp(OpType type, const std::vector<CMnTensor*>& inputs, CMnTensor& output)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    const CMnParameterOp op(type, OpParameter::NONE, {});
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { &output });
    if (!execution)
        return CMnErrorCode::NoExecution;
    return resizeAndRun(*execution, inputs, { &output });
}

TEST(CMnCpuRankTest, GivesTheDimensionCount)
{
    // The empty shape is a scalar, whose rank is 0. The preset of -1 is no valid rank, so an
    // untouched output cannot pass.
    for (const std::vector<int>& shape : { std::vector<int> { 2, 3, 4 }, std::vector<int> {} }) {
        CMnRefPtr<CMnTensor> input = valuesTensor<float>(shape, {}, kFloat);
        CMnRefPtr<CMnTensor> rank = valuesTensor<std::int32_t>({ 1 }, { -1 }, kInt32);
        EXPECT_EQ(runPlainOp(OpType::Rank, { input.get() }, *rank), CMnErrorCode::NoError);
        EXPECT_EQ(rank->host<std::int32_t>()[0], static_cast<int>(shape.size()));
    }
}

TEST(CMnCpuFillTest, RepeatsTheValuesFirstElement)
{
    CMnRefPtr<CMnTensor> shape = valuesTensor<std::int32_t>({ 2 }, { 2, 2 }, kInt32);
    // The value tensor holds 7 and 8, but the output must be four times 7: elements after the
    // first are ignored.
    CMnRefPtr<CMnTensor> seven = valuesTensor<std::int32_t>({ 2 }, { 7, 8 }, kInt32);
    CMnRefPtr<CMnTensor> ints = valuesTensor<std::int32_t>({ 2, 2 }, {}, kInt32);
    EXPECT_EQ(runPlainOp(OpType::Fill, { shape.get(), seven.get() }, *ints), CMnErrorCode::NoError);
    EXPECT_EQ(valuesOf<std::int32_t>(*ints), std::vector<std::int32_t>(4, 7));
    CMnRefPtr<CMnTensor> half = valuesTensor<float>({ 1 }, { 0.5f }, kFloat);
    CMnRefPtr<CMnTensor> floats = valuesTensor<float>({ 2, 2 }, {}, kFloat);
    EXPECT_EQ(runPlainOp(OpType::Fill, { shape.get(), half.get() }, *floats), CMnErrorCode::NoError);
    EXPECT_EQ(valuesOf<float>(*floats), std::vector<float>(4, 0.5f));
    // A value of fewer bytes than one output element.
    CMnRefPtr<CMnTensor> byte = valuesTensor<std::int8_t>({ 1 }, { 1 }, kInt8);
    CMnErrorCode code = CMnErrorCode::NoError;
    // One int8 value offers 1 byte where a float output element takes 4, so the fill has to be
    // refused rather than read past the value.
    engineLogOf([&] { code = runPlainOp(OpType::Fill, { shape.get(), byte.get() }, *floats); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);
}

// The last extent of indicesShape is the length of a tuple. A tuple shorter than the output's rank
// selects a slice, and updates then holds one such slice per tuple.
struct SScatterCase {
    std::vector<int> indicesShape;
    std::vector<int> indices;
    std::vector<int> updatesShape;
    std::vector<float> updates;
    std::vector<int> outShape;
    std::vector<float> expected;
    bool skips;
};

TEST(CMnCpuScatterNdTest, AddsSlicesAtTuplesAndSkipsThoseOutside)
{
    // In the first row index 1 occurs twice, so 10 + 30 = 40 lands there. In the second, tuples
    // (0, 1) and (2, 0) of a 3 by 2 output are elements 1 and 4. In the third, the tuple (0)
    // selects a full row of three. The fourth keeps just index 2, as 5, -1 and 1000000 lie outside
    // 0 to 4.
    const SScatterCase cases[] = {
        { { 3, 1 }, { 1, 3, 1 }, { 3 }, { 10, 20, 30 }, { 5 }, { 0, 40, 0, 20, 0 }, false },
        { { 2, 2 }, { 0, 1, 2, 0 }, { 2 }, { 7, 8 }, { 3, 2 }, { 0, 7, 0, 0, 8, 0 }, false },
        { { 1, 1 }, { 0 }, { 1, 3 }, { 1, 2, 3 }, { 2, 3 }, { 1, 2, 3, 0, 0, 0 }, false },
        { { 4, 1 }, { 5, -1, 2, 1000000 }, { 4 }, { 1, 2, 3, 4 }, { 5 }, { 0, 0, 3, 0, 0 }, true },
        { { 2, 2 }, { 0, 2, 3, 0 }, { 2 }, { 7, 8 }, { 3, 2 }, { 0, 0, 0, 0, 0, 0 }, true },
    };
    for (const SScatterCase& c : cases) {
        CMnRefPtr<CMnTensor> indices = valuesTensor(c.indicesShape, c.indices, kInt32);
        CMnRefPtr<CMnTensor> updates = valuesTensor(c.updatesShape, c.updates, kFloat);
        CMnRefPtr<CMnTensor> shape = valuesTensor({ static_cast<int>(c.outShape.size()) }, c.outShape, kInt32);
        // The output starts at -1, so the expected zeros show that it is cleared before the
        // updates are added.
        CMnRefPtr<CMnTensor> out = valuesTensor(c.outShape, std::vector<float>(c.expected.size(), -1.0f), kFloat);
        CMnErrorCode code = CMnErrorCode::NoError;
        const std::string log = engineLogOf([&] {
            code = runPlainOp(OpType::ScatterNd, { indices.get(), updates.get(), shape.get() }, *out);
        });
        EXPECT_EQ(code, CMnErrorCode::NoError);
        EXPECT_EQ(valuesOf<float>(*out), c.expected);
        // The message must appear when tuples were skipped and must be absent otherwise. In the
        // last case (0, 2) would land on element 2 of the flat buffer, which exists, so the bounds
        // have to be checked per coordinate and not on the final offset.
        EXPECT_EQ(log.find("ScatterNd skipped") != std::string::npos, c.skips) << log;
    }
}

TEST(CMnCpuScatterNdTest, IntegerUpdatesAddAndOtherTypesAreRefused)
{
    // Both tuples name element 1, so the integer result there is 5 + 6 = 11 and the rest is
    // cleared to 0.
    CMnRefPtr<CMnTensor> indices = valuesTensor<std::int32_t>({ 2, 1 }, { 1, 1 }, kInt32);
    CMnRefPtr<CMnTensor> shape = valuesTensor<std::int32_t>({ 1 }, { 3 }, kInt32);
    CMnRefPtr<CMnTensor> ints = valuesTensor<std::int32_t>({ 2 }, { 5, 6 }, kInt32);
    CMnRefPtr<CMnTensor> intOut = valuesTensor<std::int32_t>({ 3 }, { -1, -1, -1 }, kInt32);
    EXPECT_EQ(
        runPlainOp(OpType::ScatterNd, { indices.get(), ints.get(), shape.get() }, *intOut), CMnErrorCode::NoError);
    EXPECT_EQ(valuesOf<std::int32_t>(*intOut), (std::vector<std::int32_t> { 0, 11, 0 }));

    CMnRefPtr<CMnTensor> bytes = valuesTensor<std::int8_t>({ 2 }, { 5, 6 }, kInt8);
    CMnRefPtr<CMnTensor> byteOut = valuesTensor<std::int8_t>({ 3 }, { -1, -1, -1 }, kInt8);
    CMnErrorCode code = CMnErrorCode::NoError;
    // The log text is compared in full, including its two line ends, so changing the message
    // breaks this test.
    EXPECT_EQ(engineLogOf([&] {
        code = runPlainOp(OpType::ScatterNd, { indices.get(), bytes.get(), shape.get() }, *byteOut);
    }),
        "ScatterNd support data type: 0\n\n");
    EXPECT_EQ(code, CMnErrorCode::NotSupported);
    // The output changes from -1 to 0 even though the type is refused: the clearing comes before
    // the type check.
    EXPECT_EQ(valuesOf<std::int8_t>(*byteOut), (std::vector<std::int8_t> { 0, 0, 0 }));

    // Float indices, tuples deeper than the output, and too few updates.
    CMnRefPtr<CMnTensor> floatIndices = valuesTensor<float>({ 2, 1 }, { 1, 1 }, kFloat);
    // A tuple of two coordinates cannot address an output with one dimension.
    CMnRefPtr<CMnTensor> deep = valuesTensor<std::int32_t>({ 1, 2 }, { 0, 0 }, kInt32);
    // Two tuples need two updates, but there is one; reading on would leave the updates tensor.
    CMnRefPtr<CMnTensor> oneUpdate = valuesTensor<std::int32_t>({ 1 }, { 5 }, kInt32);
    for (const std::vector<CMnTensor*>& inputs :
        { std::vector<CMnTensor*> { floatIndices.get(), ints.get(), shape.get() },
            std::vector<CMnTensor*> { deep.get(), ints.get(), shape.get() },
            std::vector<CMnTensor*> { indices.get(), oneUpdate.get(), shape.get() } }) {
        engineLogOf([&] { code = runPlainOp(OpType::ScatterNd, inputs, *intOut); });
        EXPECT_EQ(code, CMnErrorCode::SizeError);
    }
}

} // namespace
