#include "CMnCpuEltwise.h"
#include "CMnCpuScale.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;

CMnParameterOp eltwiseOp(int type, const std::vector<float>& coefficients)
{
    return CMnParameterOp(OpType::Eltwise, OpParameter::Eltwise, [&](flatbuffers::FlatBufferBuilder& b) {
        const auto coeff = coefficients.empty() ? 0 : b.CreateVector(coefficients);
        return MnNet::CreateEltwise(b, static_cast<MnNet::EltwiseType>(type), coeff).Union();
    });
}

CMnParameterOp scaleOp(const std::vector<float>& scales, const std::vector<float>& biases)
{
    return CMnParameterOp(OpType::Scale, OpParameter::Scale, [&](flatbuffers::FlatBufferBuilder& b) {
        const auto scaleData = scales.empty() ? 0 : b.CreateVector(scales);
        const auto biasData = biases.empty() ? 0 : b.CreateVector(biases);
        return MnNet::CreateScale(b, scaleData, biasData).Union();
    });
}

double eltwiseReference(int type, double x, double y)
{
    switch (type) {
    case 0:
        return x * y;
    case 1:
        return x + y;
    case 2:
        return std::max(x, y);
    default:
        return x - y;
    }
}

// Every type over two to four inputs whose count is not a multiple of 4 nor of the thread count, at
// several thread counts, against a double-precision fold.
TEST(CMnCpuEltwiseTest, EveryTypeFoldsItsInputsLeftToRight)
{
    for (int threads : { 1, 3, 4 }) {
        CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
        for (int type = 0; type < 4; ++type) {
            for (int inputCount : { 2, 3, 4 }) {
                std::vector<CMnRefPtr<CMnTensor>> owned;
                std::vector<CMnTensor*> inputs;
                for (int i = 0; i < inputCount; ++i) {
                    owned.push_back(valuesTensor({ 1, 3, 7, 5 }, seededFloats(105, 40 + i), kFloat));
                    inputs.push_back(owned.back().get());
                }
                CMnRefPtr<CMnTensor> output = valuesTensor<float>({ 1, 3, 7, 5 }, {}, kFloat);
                const CMnParameterOp op = eltwiseOp(type, {});
                CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { output.get() });
                ASSERT_TRUE(execution);
                ASSERT_EQ(resizeAndRun(*execution, inputs, { output.get() }), CMnErrorCode::NoError);
                for (int e = 0; e < 105; ++e) {
                    double expected = inputs[0]->host<float>()[e];
                    for (int i = 1; i < inputCount; ++i)
                        expected
                            = eltwiseReference(type, expected, inputs[static_cast<std::size_t>(i)]->host<float>()[e]);
                    ASSERT_NEAR(output->host<float>()[e], expected, 1e-5)
                        << "type " << type << " inputs " << inputCount << " threads " << threads << " at " << e;
                }
            }
        }
    }
}

TEST(CMnCpuEltwiseTest, CoefficientsOtherThanTheIdentityAreRefused)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    struct SCase {
        std::vector<float> coefficients;
        CMnErrorCode code;
        std::vector<float> expected;
    };
    const SCase cases[] = {
        { { 1.0f, 0.0f }, CMnErrorCode::NoError, { 1, 2, 3, 4, 5 } },
        { { 1.0f, 1.0f }, CMnErrorCode::NotSupported, { -1, -1, -1, -1, -1 } },
        { { NAN, 0.0f }, CMnErrorCode::NotSupported, { -1, -1, -1, -1, -1 } },
        { { 0.5f }, CMnErrorCode::NoError, { 11, 22, 33, 44, 55 } },
    };
    for (const SCase& c : cases) {
        CMnRefPtr<CMnTensor> a = valuesTensor<float>({ 5 }, { 1, 2, 3, 4, 5 }, kFloat);
        CMnRefPtr<CMnTensor> b = valuesTensor<float>({ 5 }, { 10, 20, 30, 40, 50 }, kFloat);
        CMnRefPtr<CMnTensor> out = valuesTensor<float>({ 5 }, { -1, -1, -1, -1, -1 }, kFloat);
        const CMnParameterOp op = eltwiseOp(1, c.coefficients);
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { a.get(), b.get() }, { out.get() });
        EXPECT_EQ(resizeAndRun(*execution, { a.get(), b.get() }, { out.get() }), c.code);
        EXPECT_EQ(valuesOf<float>(*out), c.expected);
    }
}

TEST(CMnCpuEltwiseTest, BadTypesShortInputsAndOtherTablesAreRefused)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(4);
    CMnRefPtr<CMnTensor> a = valuesTensor<float>({ 10 }, { 5, 5, 5, 5, 5, 5, 5, 5, 5, 5 }, kFloat);
    CMnRefPtr<CMnTensor> b = valuesTensor<float>({ 10 }, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, kFloat);
    CMnRefPtr<CMnTensor> out = valuesTensor<float>({ 10 }, {}, kFloat);
    const CMnParameterOp badType = eltwiseOp(4, {});
    CMnRefPtr<CMnExecution> execution = createExecution(badType, *backend, { a.get(), b.get() }, { out.get() });
    CMnErrorCode code = CMnErrorCode::NoError;
    EXPECT_EQ(engineLogOf([&] {
        code = resizeAndRun(*execution, { a.get(), b.get() }, { out.get() });
    }),
        "Don't support 4 type for eltwise!\n");
    EXPECT_EQ(code, CMnErrorCode::InputDataError);

    CMnRefPtr<CMnTensor> shorter = valuesTensor<float>({ 9 }, {}, kFloat);
    const CMnParameterOp sum = eltwiseOp(1, {});
    execution = createExecution(sum, *backend, { a.get(), shorter.get() }, { out.get() });
    engineLogOf([&] { code = execution->OnResize({ a.get(), shorter.get() }, { out.get() }); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);
    engineLogOf([&] { code = execution->OnResize({ a.get() }, { out.get() }); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);

    const CMnParameterOp noTable(OpType::Eltwise, OpParameter::Axis,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, 1).Union(); });
    engineLogOf([&] { execution = createExecution(noTable, *backend, { a.get(), b.get() }, { out.get() }); });
    EXPECT_FALSE(execution);
}

// Ten elements over four threads: chunks of 4, the last task takes elements 8 and 9.
TEST(CMnCpuEltwiseTest, ThreeInputSubtractionCoversTheRemainder)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(4);
    CMnRefPtr<CMnTensor> a = valuesTensor<float>({ 10 }, std::vector<float>(10, 5.0f), kFloat);
    CMnRefPtr<CMnTensor> b = valuesTensor<float>({ 10 }, std::vector<float>(10, 1.0f), kFloat);
    CMnRefPtr<CMnTensor> out = valuesTensor<float>({ 10 }, {}, kFloat);
    const CMnParameterOp op = eltwiseOp(3, {});
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { a.get(), b.get(), b.get() }, { out.get() });
    ASSERT_EQ(resizeAndRun(*execution, { a.get(), b.get(), b.get() }, { out.get() }), CMnErrorCode::NoError);
    EXPECT_EQ(valuesOf<float>(*out), std::vector<float>(10, 3.0f));
}

struct SScaleCase {
    Format format;
    std::vector<int> shape;
    bool withBias;
};

// Element (n, c, spatial s) of a tensor of `channels` channels, wherever the format keeps it.
std::int64_t scaleOffset(Format format, int channels, std::int64_t spatial, int n, int c, std::int64_t s)
{
    switch (format) {
    case Format::NCHW:
        return (n * channels + c) * spatial + s;
    case Format::NC4HW4:
        return ((n * ((channels + 3) / 4) + c / 4) * spatial + s) * 4 + c % 4;
    default:
        return (n * spatial + s) * channels + c;
    }
}

TEST(CMnCpuScaleTest, EveryLayoutScalesEachChannelAndKeepsPaddingZero)
{
    const SScaleCase cases[] = {
        { Format::NC4HW4, { 2, 3, 4, 5 }, true },
        { Format::NC4HW4, { 1, 6, 3, 3 }, false },
        { Format::NCHW, { 2, 3 }, true },
        { Format::NCHW, { 2, 5, 3, 2 }, true },
        { Format::NHWC, { 2, 3, 2, 5 }, true },
    };
    for (int threads : { 1, 3 }) {
        CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
        for (const SScaleCase& c : cases) {
            const bool last = c.format == Format::NHWC;
            const int channels = c.shape[last ? 3 : 1];
            std::int64_t spatial = 1;
            for (std::size_t i = 1; i < c.shape.size(); ++i)
                spatial *= i == (last ? 3u : 1u) ? 1 : c.shape[i];
            const std::vector<float> scales = seededFloats(static_cast<std::size_t>(channels), 7);
            const std::vector<float> biases = c.withBias ? seededFloats(scales.size(), 8) : std::vector<float> {};
            CMnRefPtr<CMnTensor> input = valuesTensor<float>(c.shape, {}, kFloat, c.format);
            const std::vector<float> values = seededFloats(static_cast<std::size_t>(input->elementCount()), 9);
            std::copy(values.begin(), values.end(), input->host<float>());
            CMnRefPtr<CMnTensor> output = valuesTensor<float>(c.shape, {}, kFloat, c.format);
            const CMnParameterOp op = scaleOp(scales, biases);
            CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { input.get() }, { output.get() });
            ASSERT_TRUE(execution && execution->valid());
            ASSERT_EQ(resizeAndRun(*execution, { input.get() }, { output.get() }), CMnErrorCode::NoError);
            const int lanes = c.format == Format::NC4HW4 ? (channels + 3) / 4 * 4 : channels;
            for (int n = 0; n < c.shape[0]; ++n)
                for (int ch = 0; ch < lanes; ++ch)
                    for (std::int64_t s = 0; s < spatial; ++s) {
                        const std::int64_t at = scaleOffset(c.format, channels, spatial, n, ch, s);
                        const double expected = ch < channels
                            ? double(input->host<float>()[at]) * scales[ch] + (c.withBias ? biases[ch] : 0.0)
                            : 0.0;
                        ASSERT_NEAR(output->host<float>()[at], expected, 1e-5)
                            << static_cast<int>(c.format) << " n " << n << " c " << ch << " s " << s;
                    }
        }
    }
}

TEST(CMnCpuScaleTest, TablesShorterThanTheChannelsGiveNoExecution)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> input = valuesTensor<float>({ 1, 5, 2, 2 }, {}, kFloat, Format::NC4HW4);
    CMnRefPtr<CMnTensor> output = valuesTensor<float>({ 1, 5, 2, 2 }, {}, kFloat, Format::NC4HW4);
    CMnRefPtr<CMnExecution> execution;
    const CMnParameterOp shortScales = scaleOp({ 1, 2, 3, 4 }, {});
    EXPECT_EQ(
        engineLogOf([&] { execution = createExecution(shortScales, *backend, { input.get() }, { output.get() }); }),
        "Op probe has 4 scaleData values where 5 are needed!\n");
    EXPECT_FALSE(execution);
    const CMnParameterOp shortBiases = scaleOp({ 1, 2, 3, 4, 5 }, { 1, 2 });
    engineLogOf([&] { execution = createExecution(shortBiases, *backend, { input.get() }, { output.get() }); });
    EXPECT_FALSE(execution);
    // A later resize to more channels than the table holds.
    const CMnParameterOp fits = scaleOp({ 1, 2, 3, 4, 5 }, {});
    execution = createExecution(fits, *backend, { input.get() }, { output.get() });
    ASSERT_TRUE(execution);
    CMnRefPtr<CMnTensor> wider = valuesTensor<float>({ 1, 6, 2, 2 }, {}, kFloat, Format::NC4HW4);
    CMnErrorCode code = CMnErrorCode::NoError;
    engineLogOf([&] { code = execution->OnResize({ wider.get() }, { wider.get() }); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);
}

} // namespace
