/*
 * Sends data and a constant through a chain of layout operators, which move values without
 * changing them, and compares the result with the same moves done on plain vectors. The shapes and
 * parameters are shared by the network and its reference, but the reference's strided loops repeat
 * begin, end and steps as literals and must follow them. An operator registered with the CPU back
 * end sits on the constant branch, and its static counter shows when that branch is computed. It
 * has to be registered before the session is created.
 */
#include "CMnInterpreter.h"
#include "CMnSchedule.h"
#include "CMnSession.h"
#include "LayoutTensors.h"
#include "NetBuilder.h"
#include "NetRun.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using MnNet::DataType;
using MnNet::MnNetDataFormat;
using MnNet::OpParameter;
using MnNet::OpType;
using Format = CMnDimensionFormat;

// A copy that counts its runs: put on the constant branch, it shows how often the branch runs.
constexpr int kCountingCopyType = 100031;

class CCountingCopy : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    // Static because the engine creates the copy itself and the test holds no pointer to it. The
    // test sets it to 0 just before it creates the session.
    static int runs;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override
    {
        ++runs;
        // Copies raw bytes, which is right only while input and output share shape, type and
        // layout.
        std::memcpy(outputs[0]->host(), inputs[0]->host(), static_cast<std::size_t>(inputs[0]->size()));
        return CMnErrorCode::NoError;
    }
};
int CCountingCopy::runs = 0;

class CCountingCopyCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*,
        CMnBackend* backend) const override
    {
        return new CCountingCopy(backend);
    }
};

void registerCountingCopy()
{
    // A function-local static is initialised once per process, so a repeated test does not
    // register the type again.
    static const bool registered
        = CMnCpuBackend::addCreator(kCountingCopyType, std::make_unique<CCountingCopyCreator>());
    (void)registered;
}

const std::vector<int> kDataShape = { 1, 3, 4, 4 };
const std::vector<int> kConstShape = { 1, 5, 4, 4 };
// Amounts before and after, axis by axis: the 4 x 4 plane grows to 6 x 8. Blocks of 2 x 2 then
// give four batches of 3 x 4, and kCrops takes the same 1, 1, 2, 2 off again. Pads and crops must
// change together, or the reference, which leaves both out, no longer holds.
const std::vector<int> kPads = { 0, 0, 0, 0, 1, 1, 2, 2 };
const SSpaceBatchBlocks kBlocks = { 2, 2, { 0, 0, 0, 0 } };
const SSpaceBatchBlocks kCrops = { 2, 2, { 1, 1, 2, 2 } };
const std::vector<int> kPermutation = { 0, 2, 3, 1 };
const std::vector<int> kReshaped = { 1, 6, 4, 4 };
// A negative step counts down, and the end is left out: channels 5, 3, 1, rows 0, 2 and columns 3,
// 2, 1, so the result is 1 x 3 x 2 x 3.
const std::vector<int> kBegin = { 0, 5, 0, 3 };
const std::vector<int> kEnd = { 1, 0, 4, 0 };
const std::vector<int> kSteps = { 1, -2, 2, -1 };

// Negated, so that the sign tells a constant value from a data value in the result.
std::vector<float> constValues()
{
    std::vector<float> values = countingValues(elementsOf(kConstShape));
    for (float& value : values)
        value = -value;
    return values;
}

// Adds a one-dimensional integer constant whose length follows from the values.
NetBuilder& intConst(NetBuilder& net, const std::string& name, const std::vector<int>& values)
{
    return net.op(OpType::Const, {}, { name }, OpParameter::Blob,
        writeBlob(net.builder(), { static_cast<int>(values.size()) }, {}, values));
}

// data joined with a constant branch on the channels (3 + 5, through the scratch), padded by
// mirroring, cut into block phases and put back with crops that undo the padding, permuted to
// channels last, sliced, reshaped in NCHW order, converted and strided backwards.
std::vector<std::uint8_t> layoutNet()
{
    NetBuilder net;
    auto& b = net.builder();
    net.input("data", kDataShape);
    net.op(OpType::Const, {}, { "k" }, OpParameter::Blob, writeBlob(b, kConstShape, constValues(), {}));
    // The constant is written in NCHW and repacked to match the data it is joined with. Three data
    // channels leave one place free in the first pack of four, so the constant's first channel has
    // to move into that pack.
    net.convertTensor("k", "kp", MnNetDataFormat::NCHW, MnNetDataFormat::NC4HW4);
    net.op(static_cast<OpType>(kCountingCopyType), { "kp" }, { "kc" });
    net.op(OpType::Concat, { "data", "kc" }, { "cat" }, OpParameter::Axis, MnNet::CreateAxis(b, 1).Union());
    intConst(net, "pads", kPads);
    net.op(OpType::Padding, { "cat", "pads" }, { "padded" }, OpParameter::PadParam,
        MnNet::CreatePadParam(b, MnNet::PadValueMode::REFLECT).Union());
    net.op(OpType::SpaceToBatchND, { "padded" }, { "stacked" }, OpParameter::SpaceBatch, spaceBatchTable(b, kBlocks));
    net.op(OpType::BatchToSpaceND, { "stacked" }, { "restored" }, OpParameter::SpaceBatch, spaceBatchTable(b, kCrops));
    net.op(OpType::Permute, { "restored" }, { "permuted" }, OpParameter::Permute,
        MnNet::CreatePermute(b, b.CreateVector(kPermutation)).Union());
    // Cuts axis 1 after its first entry: 1 x 4 x 4 x 8 becomes first, 1 x 1 x 4 x 8, and rest, 1 x
    // 3 x 4 x 8. The 96 values of rest are the number the reshape to 1 x 6 x 4 x 4 needs.
    net.op(OpType::Slice, { "permuted" }, { "first", "rest" }, OpParameter::Slice,
        MnNet::CreateSlice(b, 1, b.CreateVector(std::vector<int> { 1 })).Union());
    net.op(OpType::Reshape, { "rest" }, { "reshaped" }, OpParameter::Reshape,
        MnNet::CreateReshape(b, b.CreateVector(kReshaped), MnNetDataFormat::NCHW).Union());
    net.convertTensor("reshaped", "dense", MnNetDataFormat::NC4HW4, MnNetDataFormat::NCHW);
    intConst(net, "begin", kBegin);
    intConst(net, "end", kEnd);
    intConst(net, "steps", kSteps);
    net.op(OpType::StridedSlice, { "dense", "begin", "end", "steps" }, { "out" }, OpParameter::StridedSliceParam,
        MnNet::CreateStridedSliceParam(b, DataType::DT_INT32, DataType::DT_FLOAT).Union());
    return net.outputs({ "out", "first" }).finish();
}

// The same steps by the tests' own arithmetic.
std::vector<float> layoutReference(const std::vector<float>& data)
{
    std::vector<float> joined;
    const std::vector<float> k = constValues();
    joined.insert(joined.end(), data.begin(), data.end());
    joined.insert(joined.end(), k.begin(), k.end());
    const std::vector<int> joinedShape = { 1, 8, 4, 4 };
    // The crops remove what the padding added: the stacked phases are put back as they were joined.
    const std::vector<float> permuted = permutedValues(joined, joinedShape, kPermutation);
    const std::vector<int> permutedShape = { 1, 4, 4, 8 };
    // Three entries of axis 1, from entry 1 on: the second part of the network's slice.
    const std::vector<float> rest = axisBlock(permuted, permutedShape, 1, 1, 3);
    std::vector<float> result;
    // Reads rest as 6 x 4 x 4, the reshaped form. The first value taken is c = 5, y = 0, x = 3, at
    // (5 * 4 + 0) * 4 + 3 = 83.
    for (int c = 5; c > 0; c -= 2)
        for (int y = 0; y < 4; y += 2)
            for (int x = 3; x > 0; --x)
                result.push_back(rest[static_cast<std::size_t>((c * 4 + y) * 4 + x)]);
    return result;
}

TEST(MnLayoutNetTest, TheLayoutLayersGiveTheReferenceAndTheConstantBranchRunsOncePerResize)
{
    registerCountingCopy();
    SNetModel model { layoutNet() };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    ASSERT_TRUE(interpreter);
    CCountingCopy::runs = 0;
    CMnScheduleConfig config;
    config.numThread = 2;
    CMnRefPtr<CMnSession> session(interpreter->createSession(config));
    ASSERT_TRUE(session);
    EXPECT_EQ(CCountingCopy::runs, 1) << "computed while the session resized";
    for (int run = 0; run < 3; ++run) {
        std::vector<float> data = countingValues(elementsOf(kDataShape));
        // Each run gets other data, so a result left over from the run before would not match.
        for (float& value : data)
            value += 100.0f * static_cast<float>(run);
        // The last run resizes first, which computes the constant branch a second time. The input
        // is filled after the resize, so the test does not rely on input data surviving it.
        if (run == 2)
            ASSERT_EQ(session->resize(), CMnErrorCode::NoError);
        CMnRefPtr<CMnTensor> host(CMnTensor::create(kDataShape, kFloat, data.data(), Format::NCHW));
        ASSERT_TRUE(session->getInput("data")->copyFromHostTensor(*host));
        ASSERT_EQ(session->run(), CMnErrorCode::NoError);
        CMnTensor* out = session->getOutput("out");
        ASSERT_TRUE(out);
        EXPECT_EQ(out->shape(), (std::vector<int> { 1, 3, 2, 3 }));
        CMnRefPtr<CMnTensor> result(new CMnTensor(*out, Format::NCHW, true));
        ASSERT_TRUE(out->copyToHostTensor(*result));
        EXPECT_EQ(storedValues<float>(*result), layoutReference(data)) << "run " << run;
    }
    EXPECT_EQ(CCountingCopy::runs, 2) << "runs skip the branch; the second resize computes it again";
}

} // namespace
