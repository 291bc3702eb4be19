/*
 * Checks the CPU operators that turn floats into int8, add two int8 tensors and turn int8 back
 * into floats, against the same arithmetic written out in the tests. quantizeOp and addOp build
 * the op tables, runOne creates, resizes and runs an execution, and channelAt tells which
 * channel's scale applies to a stored element. The first test chains the three operators, so the
 * output of one is the input of the next; the second uses small values worked by hand. The last
 * two cover failure, which takes different forms: a table that does not fit gives no execution,
 * while refused storage gives an execution whose valid() is false.
 */
#include "CMnCpuEltwiseInt8_p.h"
#include "CMnTestBackend.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;

CMnParameterOp quantizeOp(OpType type, const std::vector<float>& scales)
{
    // The writer holds scales by reference, and callers pass temporaries, so it must not be called
    // after the full expression that builds the op.
    return CMnParameterOp(type, OpParameter::QuantizedFloatParam,
        [&](flatbuffers::FlatBufferBuilder& b) { return tensorScales(b, scales).Union(); });
}

CMnParameterOp addOp(const std::vector<float>& s0, const std::vector<float>& s1, const std::vector<float>& so)
{
    return CMnParameterOp(OpType::EltwiseInt8, OpParameter::EltwiseInt8, [&](flatbuffers::FlatBufferBuilder& b) {
        // An empty s0 leaves the first scales out of the table altogether, which is how the
        // refusal test gets a missing entry rather than an empty one. The scales are built before
        // CreateEltwiseInt8, because flatbuffers cannot nest one object inside another that is
        // still open.
        const auto q0 = s0.empty() ? 0 : tensorScales(b, s0);
        const auto q1 = tensorScales(b, s1);
        const auto qo = tensorScales(b, so);
        return MnNet::CreateEltwiseInt8(b, MnNet::EltwiseType::SUM, q0, q1, qo).Union();
    });
}

// The expected float to int8 rule: halves round away from zero, since the magnitude is rounded and
// the sign put back, so 2.5 gives 3 and -0.5 gives -1. The clamp is symmetric, so -128 never comes
// out.
std::int8_t quantized(double value)
{
    const double rounded = std::copysign(std::floor(std::fabs(value) + 0.5), value);
    return static_cast<std::int8_t>(std::min(127.0, std::max(-127.0, rounded)));
}

// Channel of element i of an NC4HW4 tensor of `channels` channels over `plane` pixels, or -1 for a
// padding lane.
int channelAt(std::int64_t i, int channels, std::int64_t plane)
{
    // Channels sit in blocks of four lanes, one block after another over the whole plane, and the
    // modulo by units drops the batch. With 7 channels and a plane of 6 there are 2 units of 24
    // elements: element 27 is unit 1, lane 3, which would be channel 7 and so is padding, and
    // element 48 is channel 0 of the second batch.
    const int units = (channels + 3) / 4;
    const int c = static_cast<int>(i / (plane * 4) % units) * 4 + static_cast<int>(i % 4);
    return c < channels ? c : -1;
}

// Runs a single op on a fresh backend and returns its output, which takes the shape of the first
// input and the NC4HW4 layout. The checks are EXPECT and not ASSERT because a gtest ASSERT cannot
// be used in a function that returns a value; hence the separate null test before the run.
template <typename Out, typename In>
CMnRefPtr<CMnTensor> runOne(
    const CMnParameterOp& op, const std::vector<CMnTensor*>& inputs, CMnElementType outType, int threads = 2)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
    CMnRefPtr<CMnTensor> out = valuesTensor<Out>(inputs[0]->shape(), {}, outType, Format::NC4HW4);
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { out.get() });
    EXPECT_TRUE(execution && execution->valid());
    if (execution)
        EXPECT_EQ(resizeAndRun(*execution, inputs, { out.get() }), CMnErrorCode::NoError);
    return out;
}

TEST(CMnCpuInt8ConversionsTest, QuantiseAddAndDequantiseMatchTheRulesExactly)
{
    // Seven channels leave one padding lane in the second block, and two batches make the channel
    // blocks repeat. Each channel gets its own scales, so a scale taken from the wrong channel
    // changes the result.
    const std::vector<int> shape = { 2, 7, 3, 2 };
    const int channels = 7;
    const std::int64_t plane = 6;
    std::vector<float> s0(channels), s1(channels), so(channels), q(channels);
    for (int c = 0; c < channels; ++c) {
        q[static_cast<std::size_t>(c)] = 20.0f + c;
        s0[static_cast<std::size_t>(c)] = 0.05f * (c + 1);
        s1[static_cast<std::size_t>(c)] = 0.03f * (c + 2);
        so[static_cast<std::size_t>(c)] = 0.7f + 0.1f * c;
    }
    // The expected values do not depend on the thread count, so splitting the work must not alter
    // a single element.
    for (int threads : { 1, 4 }) {
        CMnRefPtr<CMnTensor> input = valuesTensor<float>(shape, {}, kFloat, Format::NC4HW4);
        const std::vector<float> values = seededFloats(static_cast<std::size_t>(input->elementCount()), 11, -8, 8);
        // Padding lanes of the input are set to zero, so that the quantised tensor can be checked
        // to hold 0 there as well.
        for (std::int64_t i = 0; i < input->elementCount(); ++i)
            input->host<float>()[i] = channelAt(i, channels, plane) < 0 ? 0.0f : values[static_cast<std::size_t>(i)];
        CMnRefPtr<CMnTensor> a
            = runOne<std::int8_t, float>(quantizeOp(OpType::FloatToInt8, q), { input.get() }, kInt8, threads);
        CMnRefPtr<CMnTensor> b = valuesTensor<std::int8_t>(shape, {}, kInt8, Format::NC4HW4);
        // The second operand skips quantisation and takes seeded bytes directly, in whatever lanes
        // the copy covers.
        const std::vector<std::int8_t> others = seededInt8(static_cast<std::size_t>(b->elementCount()), 12);
        std::copy(others.begin(), others.end(), b->host<std::int8_t>());
        CMnRefPtr<CMnTensor> sum
            = runOne<std::int8_t, std::int8_t>(addOp(s0, s1, so), { a.get(), b.get() }, kInt8, threads);
        CMnRefPtr<CMnTensor> back
            = runOne<float, std::int8_t>(quantizeOp(OpType::Int8ToFloat, s0), { sum.get() }, kFloat, threads);
        for (std::int64_t i = 0; i < input->elementCount(); ++i) {
            const int c = channelAt(i, channels, plane);
            const float x = input->host<float>()[i];
            // The product is formed in float before quantized widens it to double, so any float
            // rounding of the product is part of the expected value.
            const std::int8_t expectedA = c < 0 ? 0 : quantized(x * q[static_cast<std::size_t>(c)]);
            ASSERT_EQ(a->host<std::int8_t>()[i], expectedA) << i;
            // Padding lanes have no scale, so the checks of the sum and of the way back stop here
            // for them.
            if (c < 0)
                continue;
            // Both operands are scaled to real values and added first, and the output scale
            // multiplies that sum. The comparison is exact, so the order of the float operations
            // matters.
            const float added = (a->host<std::int8_t>()[i] * s0[static_cast<std::size_t>(c)]
                                    + b->host<std::int8_t>()[i] * s1[static_cast<std::size_t>(c)])
                * so[static_cast<std::size_t>(c)];
            // Unlike quantisation, the addition does not round: the clamped float is cast, which
            // cuts toward zero, so 2.9 gives 2 and -2.9 gives -2.
            const auto expectedSum = static_cast<std::int8_t>(std::min(127.0f, std::max(-127.0f, added)));
            ASSERT_EQ(sum->host<std::int8_t>()[i], expectedSum) << i;
            // Dequantising is one multiplication by the channel's scale. The s0 scales merely
            // serve as a set of seven different factors here.
            ASSERT_EQ(back->host<float>()[i], sum->host<std::int8_t>()[i] * s0[static_cast<std::size_t>(c)]) << i;
        }
    }
}

TEST(CMnCpuInt8ConversionsTest, RoundingClampingAndTheZeroScaleTail)
{
    // Three channels fill three lanes, so the fourth value, 9, lies in padding and has no scale;
    // it must come out as 0. The others give 5 * 0.5 = 2.5, rounded to 3, then -300 clamped to
    // -127, and 2 * -0.25 = -0.5, rounded away from zero to -1.
    CMnRefPtr<CMnTensor> input = valuesTensor<float>({ 1, 3, 1, 1 }, { 5, -300, 2, 9 }, kFloat, Format::NC4HW4);
    CMnRefPtr<CMnTensor> out
        = runOne<std::int8_t, float>(quantizeOp(OpType::FloatToInt8, { 0.5f, 1.0f, -0.25f }), { input.get() }, kInt8);
    EXPECT_EQ(valuesOf<std::int8_t>(*out), (std::vector<std::int8_t> { 3, -127, -1, 0 }));
    CMnRefPtr<CMnTensor> bytes = valuesTensor<std::int8_t>({ 1, 1, 1, 1 }, { -127 }, kInt8, Format::NC4HW4);
    CMnRefPtr<CMnTensor> floats
        = runOne<float, std::int8_t>(quantizeOp(OpType::Int8ToFloat, { 0.1f }), { bytes.get() }, kFloat);
    EXPECT_FLOAT_EQ(floats->host<float>()[0], -12.7f);
    CMnRefPtr<CMnTensor> hundred = valuesTensor<std::int8_t>({ 1, 1, 1, 1 }, { 100 }, kInt8, Format::NC4HW4);
    CMnRefPtr<CMnTensor> ones = valuesTensor<std::int8_t>({ 1, 1, 1, 1 }, { 1 }, kInt8, Format::NC4HW4);
    // With unit scales 100 + 100 = 200, which has to saturate at 127 and not wrap round to a
    // negative byte.
    const CMnParameterOp plain = addOp({ 1 }, { 1 }, { 1 });
    CMnRefPtr<CMnTensor> saturated = runOne<std::int8_t, std::int8_t>(plain, { hundred.get(), hundred.get() }, kInt8);
    EXPECT_EQ(saturated->host<std::int8_t>()[0], 127);
    // Here (1 + 1) * 0.7 = 1.4, which is stored as 1.
    const CMnParameterOp shrinking = addOp({ 1 }, { 1 }, { 0.7f });
    CMnRefPtr<CMnTensor> truncated = runOne<std::int8_t, std::int8_t>(shrinking, { ones.get(), ones.get() }, kInt8);
    EXPECT_EQ(truncated->host<std::int8_t>()[0], 1);
}

TEST(CMnCpuInt8ConversionsTest, ShortOrMissingScalesAndOtherLayoutsAreRefused)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> floats = valuesTensor<float>({ 1, 5, 2, 2 }, {}, kFloat, Format::NC4HW4);
    CMnRefPtr<CMnTensor> bytes = valuesTensor<std::int8_t>({ 1, 5, 2, 2 }, {}, kInt8, Format::NC4HW4);
    // The tensors have five channels, so four scales are one short while five just fit.
    const std::vector<float> four = { 1, 1, 1, 1 };
    const std::vector<float> five = { 1, 1, 1, 1, 1 };
    struct SRefusal {
        CMnParameterOp op;
        std::vector<CMnTensor*> inputs;
    };
    // The rows are, in order: too few scales for quantising, too few for dequantising, too few
    // output scales for the addition, no scales for its first operand, and a table of another
    // kind. Creation must log something and return null for each.
    const SRefusal refusals[] = {
        { quantizeOp(OpType::FloatToInt8, four), { floats.get() } },
        { quantizeOp(OpType::Int8ToFloat, four), { bytes.get() } },
        { addOp(five, five, four), { bytes.get(), bytes.get() } },
        { addOp({}, five, five), { bytes.get(), bytes.get() } },
        { CMnParameterOp(OpType::FloatToInt8, OpParameter::Axis,
              [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, 0).Union(); }),
            { floats.get() } },
    };
    for (const SRefusal& r : refusals) {
        CMnRefPtr<CMnExecution> execution;
        EXPECT_NE(engineLogOf([&] { execution = createExecution(r.op, *backend, r.inputs, { bytes.get() }); }), "");
        EXPECT_FALSE(execution);
    }
    // A later resize to more channels, or to a layout the operators do not walk.
    const CMnParameterOp fits = quantizeOp(OpType::FloatToInt8, five);
    // Five scales suit the creation, but an execution can be resized later, so the channel count
    // and the layout have to be checked again there. Six channels exceed the five scales; the
    // dense tensor has the right shape but is NCHW.
    CMnRefPtr<CMnExecution> execution = createExecution(fits, *backend, { floats.get() }, { bytes.get() });
    ASSERT_TRUE(execution);
    CMnRefPtr<CMnTensor> wider = valuesTensor<float>({ 1, 6, 2, 2 }, {}, kFloat, Format::NC4HW4);
    CMnRefPtr<CMnTensor> widerBytes = valuesTensor<std::int8_t>({ 1, 6, 2, 2 }, {}, kInt8, Format::NC4HW4);
    CMnRefPtr<CMnTensor> dense = valuesTensor<float>({ 1, 5, 2, 2 }, {}, kFloat, Format::NCHW);
    CMnErrorCode code = CMnErrorCode::NoError;
    engineLogOf([&] { code = execution->OnResize({ wider.get() }, { widerBytes.get() }); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);
    engineLogOf([&] { code = execution->OnResize({ dense.get() }, { bytes.get() }); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);
}

// A backend that refuses every buffer, as one out of memory does.
class CRefusingBackend : public CMnTestBackend {
public:
    bool OnAcquireBuffer(CMnTensor*, CMnStorageType) override { return false; }
};

TEST(CMnCpuInt8ConversionsTest, RefusedTableStorageLeavesNoValidExecution)
{
    // The backend is not a CPU backend, so the creator is fetched from the CPU registry and called
    // directly instead of through createExecution.
    CMnRefPtr<CRefusingBackend> backend(new CRefusingBackend);
    CMnRefPtr<CMnTensor> floats = valuesTensor<float>({ 1, 2, 1, 1 }, {}, kFloat, Format::NC4HW4);
    // Two scales match the two channels, so that the refused buffer is the reason for the failure
    // and not the table.
    const std::vector<float> two = { 1, 1 };
    const CMnParameterOp ops[] = { quantizeOp(OpType::FloatToInt8, two), quantizeOp(OpType::Int8ToFloat, two),
        addOp(two, two, two), CMnParameterOp(OpType::Scale, OpParameter::Scale, [&](flatbuffers::FlatBufferBuilder& b) {
            return MnNet::CreateScale(b, b.CreateVector(two)).Union();
        }) };
    for (const CMnParameterOp& op : ops) {
        const auto& creator = CMnCpuBackend::creators().at(static_cast<int>(op.get()->type()));
        CMnRefPtr<CMnExecution> execution(
            creator->OnCreate({ floats.get(), floats.get() }, { floats.get() }, op.get(), backend.get()));
        // The creator still hands back an object; the failed allocation shows in valid(), so a
        // caller has to test both, as runOne does.
        ASSERT_TRUE(execution);
        EXPECT_FALSE(execution->valid()) << MnNet::EnumNameOpType(op.get()->type());
    }
}

} // namespace
