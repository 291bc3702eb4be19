#include "CMnCpuCastCreator.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using MnNet::DataType;
using MnNet::OpParameter;
using MnNet::OpType;

constexpr CMnElementType kUint8 { CMnElementType::UnsignedInt, 8, 1 };
constexpr CMnElementType kInt16 { CMnElementType::SignedInt, 16, 1 };

CMnParameterOp castOp(DataType source, DataType destination)
{
    return CMnParameterOp(OpType::Cast, OpParameter::CastParam,
        [=](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateCastParam(b, source, destination).Union(); });
}

// The element type shape inference gives the output for a destination number.
CMnElementType destinationType(DataType destination)
{
    CMnRefPtr<CMnTensor> probe(CMnTensor::createDevice({ 1 }, kFloat, CMnDimensionFormat::NCHW));
    probe->setDataType(static_cast<int>(destination));
    return probe->elementType();
}

template <typename In, typename Out>
std::vector<Out> cast(const std::vector<In>& values, CMnElementType inputType, DataType destination)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    const int count = static_cast<int>(values.size());
    CMnRefPtr<CMnTensor> input = valuesTensor({ count }, values, inputType);
    CMnRefPtr<CMnTensor> output = valuesTensor<Out>({ count }, {}, destinationType(destination));
    const CMnParameterOp op = castOp(DataType::DT_INVALID, destination);
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { input.get() }, { output.get() });
    EXPECT_TRUE(execution);
    if (!execution)
        return {};
    EXPECT_EQ(resizeAndRun(*execution, { input.get() }, { output.get() }), CMnErrorCode::NoError);
    return valuesOf<Out>(*output);
}

TEST(CMnCpuCastTest, EveryConversionFollowsItsElementRule)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::int32_t indefinite = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ((cast<float, std::int32_t>(
                  { 2.7f, -2.7f, 3e9f, -3e9f, nan, -2147483648.0f, 2147483520.0f }, kFloat, DataType::DT_INT32)),
        (std::vector<std::int32_t> { 2, -2, indefinite, indefinite, indefinite, indefinite, 2147483520 }));
    EXPECT_EQ((cast<float, std::int32_t>({ 1.5f }, kFloat, DataType::DT_INT64)), (std::vector<std::int32_t> { 1 }));
    EXPECT_EQ((cast<float, std::uint8_t>({ 300.5f, -1.5f, 3e9f, nan }, kFloat, DataType::DT_UINT8)),
        (std::vector<std::uint8_t> { 44, 255, 0, 0 }));
    EXPECT_EQ((cast<float, std::int8_t>({ 200.0f, -129.0f }, kFloat, DataType::DT_INT8)),
        (std::vector<std::int8_t> { -56, 127 }));
    EXPECT_EQ((cast<std::int32_t, std::uint8_t>({ -1, 256, 300 }, kInt32, DataType::DT_UINT8)),
        (std::vector<std::uint8_t> { 255, 0, 44 }));
    EXPECT_EQ((cast<std::int32_t, std::int32_t>({ 0, 5, -3 }, kInt32, DataType::DT_BOOL)),
        (std::vector<std::int32_t> { 0, 1, 1 }));
    EXPECT_EQ((cast<float, std::int32_t>({ 0.0f, -0.5f, 2.0f }, kFloat, DataType::DT_BOOL)),
        (std::vector<std::int32_t> { 0, 1, 1 }));
    EXPECT_EQ((cast<std::uint8_t, std::int32_t>({ 5, 255 }, kUint8, DataType::DT_BOOL)),
        (std::vector<std::int32_t> { 5, 255 }));
    EXPECT_EQ((cast<std::int8_t, std::int32_t>({ -5, 127 }, kInt8, DataType::DT_INT32)),
        (std::vector<std::int32_t> { -5, 127 }));
    EXPECT_EQ((cast<std::int32_t, float>({ 16777217, -3 }, kInt32, DataType::DT_FLOAT)),
        (std::vector<float> { 16777216.0f, -3.0f }));
    EXPECT_EQ((cast<std::uint8_t, float>({ 200 }, kUint8, DataType::DT_FLOAT)), (std::vector<float> { 200.0f }));
    EXPECT_EQ((cast<std::int8_t, float>({ -128 }, kInt8, DataType::DT_DOUBLE)), (std::vector<float> { -128.0f }));
    EXPECT_EQ(
        (cast<float, float>({ 1.25f, -7.0f }, kFloat, DataType::DT_DOUBLE)), (std::vector<float> { 1.25f, -7.0f }));
}

TEST(CMnCpuCastTest, UnsupportedPairsOtherTablesAndMismatchedCopies)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> shorts = valuesTensor<std::int16_t>({ 2 }, { 1, 2 }, kInt16);
    CMnRefPtr<CMnTensor> floats = valuesTensor<float>({ 2 }, {}, kFloat);
    const CMnParameterOp op = castOp(DataType::DT_INT16, DataType::DT_FLOAT);
    CMnRefPtr<CMnExecution> execution;
    EXPECT_EQ(engineLogOf([&] { execution = createExecution(op, *backend, { shorts.get() }, { floats.get() }); }),
        "Don't support cast form 5 to 1\n\n");
    EXPECT_FALSE(execution);
    const CMnParameterOp otherTable(OpType::Cast, OpParameter::Axis,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, 0).Union(); });
    engineLogOf([&] { execution = createExecution(otherTable, *backend, { floats.get() }, { floats.get() }); });
    EXPECT_FALSE(execution);
    CMnRefPtr<CMnTensor> longer = valuesTensor<float>({ 3 }, { 9, 9, 9 }, kFloat);
    const CMnParameterOp copy = castOp(DataType::DT_FLOAT, DataType::DT_FLOAT);
    execution = createExecution(copy, *backend, { floats.get() }, { longer.get() });
    ASSERT_TRUE(execution);
    EXPECT_EQ(resizeAndRun(*execution, { floats.get() }, { longer.get() }), CMnErrorCode::InputDataError);
    EXPECT_EQ(valuesOf<float>(*longer), (std::vector<float> { 9, 9, 9 }));
}

} // namespace
