#include "CMnInterpreter.h"
#include "CMnKernels.h"
#include "CMnSchedule.h"
#include "CMnSession.h"
#include "LogCapture.h"
#include "NetBuilder.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using MnNet::MnNetDataFormat;
using MnNet::OpType;
using Format = CMnDimensionFormat;

// The caller's record of its model bytes, as the detection core keeps it, and how often the
// interpreter let go of it.
struct SModel {
    std::vector<std::uint8_t> bytes;
    int releases = 0;
    void* lastReleased = nullptr;
};

CMnRefPtr<CMnInterpreter> interpreterOf(SModel& model)
{
    return CMnRefPtr<CMnInterpreter>(CMnInterpreter::createFromModel(
        &model, [](void* handle) -> const void* { return static_cast<SModel*>(handle)->bytes.data(); },
        [](void* handle) -> std::uint64_t { return static_cast<SModel*>(handle)->bytes.size(); },
        [](void* handle) {
            auto* record = static_cast<SModel*>(handle);
            ++record->releases;
            record->lastReleased = handle;
        }));
}

std::vector<std::uint8_t> conversionChain()
{
    return NetBuilder()
        .input("data", { 1, 5, 7, 9 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
        .convertTensor("data", "packed", MnNetDataFormat::NCHW, MnNetDataFormat::NC4HW4)
        .convertTensor("packed", "out", MnNetDataFormat::NC4HW4, MnNetDataFormat::NHWC)
        .outputs({ "out" })
        .finish();
}

float valueAt(int index, int seed)
{
    return static_cast<float>((index * 37 + seed * 11) % 101) - 50.0f;
}

// Copies a host tensor into the session's input, runs, and checks the output against the reference
// transposition of NCHW 1x5x7x9 to NHWC.
void expectTransposition(CMnSession& session, int seed)
{
    CMnTensor* input = session.getInput("data");
    ASSERT_NE(input, nullptr);
    CMnRefPtr<CMnTensor> host(CMnTensor::create({ 1, 5, 7, 9 }, kFloat, nullptr, Format::NCHW));
    for (int i = 0; i < 5 * 7 * 9; ++i)
        host->host<float>()[i] = valueAt(i, seed);
    ASSERT_TRUE(input->copyFromHostTensor(*host));
    ASSERT_EQ(session.run(), CMnErrorCode::NoError);
    CMnTensor* output = session.getOutput("out");
    CMnRefPtr<CMnTensor> result(new CMnTensor(*output, Format::NHWC, true));
    ASSERT_TRUE(output->copyToHostTensor(*result));
    ASSERT_EQ(result->shape(), (std::vector<int> { 1, 7, 9, 5 }));
    for (int c = 0; c < 5; ++c)
        for (int h = 0; h < 7; ++h)
            for (int w = 0; w < 9; ++w)
                ASSERT_EQ(result->host<float>()[(h * 9 + w) * 5 + c], valueAt((c * 7 + h) * 9 + w, seed))
                    << c << "," << h << "," << w;
}

TEST(CMnInterpreterTest, AWrittenModelRunsEndToEndAtEveryThreadCount)
{
    SModel model { conversionChain() };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    ASSERT_TRUE(interpreter);
    for (int threads : { 1, 2, 4 }) {
        CMnScheduleConfig config;
        config.numThread = threads;
        CMnRefPtr<CMnSession> session(interpreter->createSession(config));
        ASSERT_TRUE(session);
        expectTransposition(*session, threads);
        // A second run with new content.
        expectTransposition(*session, threads + 10);
    }
}

// The chain's packing and unpacking run through the kernel tables: the SSE entries give the bits
// of the portable ones.
TEST(CMnInterpreterTest, TheConversionChainGivesTheSameBitsWithSseAndPortableKernels)
{
    SModel model { conversionChain() };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    ASSERT_TRUE(interpreter);
    std::vector<float> results[2];
    const CMnKernels::EMnKernelSet sets[] = { CMnKernels::EMnKernelSet::Sse, CMnKernels::EMnKernelSet::Portable };
    for (int which = 0; which < 2; ++which) {
        CMnKernels::initTables(sets[which]);
        CMnScheduleConfig config;
        config.numThread = 2;
        CMnRefPtr<CMnSession> session(interpreter->createSession(config));
        ASSERT_TRUE(session);
        CMnRefPtr<CMnTensor> host(CMnTensor::create({ 1, 5, 7, 9 }, kFloat, nullptr, Format::NCHW));
        const std::vector<float> values = seededFloats(5 * 7 * 9, 31);
        std::copy(values.begin(), values.end(), host->host<float>());
        ASSERT_TRUE(session->getInput("data")->copyFromHostTensor(*host));
        ASSERT_EQ(session->run(), CMnErrorCode::NoError);
        CMnTensor* output = session->getOutput("out");
        CMnRefPtr<CMnTensor> result(new CMnTensor(*output, Format::NHWC, true));
        ASSERT_TRUE(output->copyToHostTensor(*result));
        results[which].assign(result->host<float>(), result->host<float>() + 5 * 7 * 9);
    }
    CMnKernels::initTables();
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0][5], seededFloats(5 * 7 * 9, 31)[1]) << "pixel 1, channel 0";
}

TEST(CMnInterpreterTest, RefusedBytesGiveNoInterpreter)
{
    SModel malformed { malformedTruncated() };
    std::string log = engineLogOf([&] { EXPECT_FALSE(interpreterOf(malformed)); });
    EXPECT_EQ(log, "Invalid model buffer to create interpreter!\n");
    SModel empty;
    log = engineLogOf([&] { EXPECT_FALSE(interpreterOf(empty)); });
    EXPECT_EQ(log, "Empty model buffer to create interpreter!\n");
    EXPECT_EQ(malformed.releases + empty.releases, 0) << "the release accessor is never called";
    EXPECT_FALSE(CMnInterpreter::createFromModel(
        &empty, [](void*) -> const void* { return nullptr; }, nullptr, [](void*) {}));
}

TEST(CMnInterpreterTest, TheReleaseAccessorRunsOnceAtTheEnd)
{
    SModel model { conversionChain() };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    CMnRefPtr<CMnSession> session(interpreter->createSession({}));
    EXPECT_EQ(model.releases, 0);
    interpreter.reset();
    EXPECT_EQ(model.releases, 1);
    EXPECT_EQ(model.lastReleased, &model);
    expectTransposition(*session, 3);
}

TEST(CMnInterpreterTest, SessionsOfOneInterpreterAreIndependent)
{
    SModel model { conversionChain() };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    CMnRefPtr<CMnSession> first(interpreter->createSession({}));
    CMnRefPtr<CMnSession> second(interpreter->createSession({}));
    EXPECT_NE(first->getInput("data"), second->getInput("data"));
    // Two sessions on two threads at once.
    std::thread other([&] {
        for (int round = 0; round < 20; ++round)
            expectTransposition(*second, round);
    });
    for (int round = 0; round < 20; ++round)
        expectTransposition(*first, 100 + round);
    other.join();
}

TEST(CMnInterpreterTest, NamesAndUnknownNames)
{
    SModel model { NetBuilder()
                       .input("data", { 1, 4 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                       .input("bias", { 1, 4 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                       .op(OpType::BinaryOp, { "data", "bias" }, { "sum" })
                       .finish() };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    CMnRefPtr<CMnSession> session;
    engineLogOf([&] { session.reset(interpreter->createSession({})); });
    ASSERT_TRUE(session);
    EXPECT_EQ(session->getInput(nullptr), session->getInput("bias")) << "the first name in byte order";
    CMnTensor* unknown = session->getInput("data");
    EXPECT_EQ(engineLogOf([&] { unknown = session->getOutput("nothing"); }), "Can't find output: nothing!\n");
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(engineLogOf([&] { session->getInput("nothing"); }), "Can't find input: nothing!\n");
    EXPECT_EQ(session->outputs().size(), 1u);
}

TEST(CMnInterpreterTest, SessionsThatCannotRunSaySo)
{
    SModel unknownExtents { NetBuilder()
                                .input("data", { 1, 3, -2, 4 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                                .convertTensor("data", "out", MnNetDataFormat::NCHW, MnNetDataFormat::NC4HW4)
                                .finish() };
    CMnRefPtr<CMnSession> session(interpreterOf(unknownExtents)->createSession({}));
    ASSERT_TRUE(session);
    CMnErrorCode code = CMnErrorCode::NoError;
    EXPECT_EQ(engineLogOf([&] { code = session->run(); }), "Can't run session due to not resized!\n");
    EXPECT_EQ(code, CMnErrorCode::SizeError);

    // An op that no backend makes: the resize fails, and so does every run.
    SModel unsupported { NetBuilder()
                             .input("data", { 1, 4 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                             .op(OpType::TanH, { "data" }, { "out" })
                             .finish() };
    std::string log = engineLogOf([&] { session.reset(interpreterOf(unsupported)->createSession({})); });
    ASSERT_TRUE(session);
    EXPECT_EQ(log, "Don't support op type [TanH], op1\nResize error for op1! code=2\n");
    EXPECT_EQ(engineLogOf([&] { code = session->run(); }), "Can't run session due to not resized!\n");

    SModel wild { NetBuilder().op(OpType::Input, {}, { "data" }).finish() };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(wild);
    ASSERT_TRUE(interpreter) << "acceptance is structural only";
    log = engineLogOf([&] { session.reset(interpreter->createSession({})); });
    EXPECT_FALSE(session);
    EXPECT_EQ(log, "Input op op0 has no Input table or no output!\nInvalid Session!\n");
}

// Two constants write one tensor, the second larger than the first, whose buffer it would get.
std::vector<std::uint8_t> constantsSharingATensor()
{
    NetBuilder net;
    const auto small = writeBlob(net.builder(), { 1, 4 }, std::vector<float>(4, 1.0f), {});
    const auto large = writeBlob(net.builder(), { 1, 64 }, std::vector<float>(64, 2.0f), {});
    return net.op(OpType::Const, {}, { "t" }, MnNet::OpParameter::Blob, small)
        .op(OpType::Const, {}, { "t" }, MnNet::OpParameter::Blob, large)
        .outputs({ "t" })
        .finish();
}

// An Input op of 1x3x4x4 ("data") and an op of the type without a name or parameters reading it.
std::vector<std::uint8_t> unnamedOpAfterInput(OpType type)
{
    flatbuffers::FlatBufferBuilder b;
    const auto input = MnNet::CreateInput(b, b.CreateVector(std::vector<int> { 1, 3, 4, 4 }));
    const auto data = b.CreateVector(std::vector<std::int32_t> { 0 });
    const auto out = b.CreateVector(std::vector<std::int32_t> { 1 });
    const std::vector<flatbuffers::Offset<MnNet::Op>> ops {
        MnNet::CreateOp(b, 0, MnNet::OpParameter::Input, input.Union(), b.CreateString("in"), data, OpType::Input),
        MnNet::CreateOp(b, data, MnNet::OpParameter::NONE, 0, 0, out, type),
    };
    const auto names = b.CreateVectorOfStrings(std::vector<std::string> { "data", "out" });
    b.Finish(MnNet::CreateNet(b, 0, 0, 0, b.CreateVector(ops), 0, 0, 0, names));
    return std::vector<std::uint8_t>(b.GetBufferPointer(), b.GetBufferPointer() + b.GetSize());
}

// Where loading a damaged model stops, and the line that says why.
TEST(CMnInterpreterTest, DamagedModelsAreRefusedWithTheirReason)
{
    enum class EStop { NoInterpreter, NoSession, NotResized };
    struct SCase {
        const char* what;
        std::vector<std::uint8_t> bytes;
        EStop stop;
        std::string reason;
    };
    NetBuilder emptyConstant;
    emptyConstant.op(OpType::Const, {}, { "t" }, MnNet::OpParameter::Blob,
        writeBlob(emptyConstant.builder(), { 2, 0 }, { 1.0f }, {}));
    const SCase cases[] = {
        { "no bytes", {}, EStop::NoInterpreter, "Empty model buffer to create interpreter!\n" },
        { "two constants write one tensor", constantsSharingATensor(), EStop::NoSession,
            "Tensor t is written by op op0 and again by op op1!\nInvalid Session!\n" },
        { "an op writes the model's input", NetBuilder().input("data", { 1, 4 }).relu("data", "data", 0).finish(),
            EStop::NoSession, "Tensor data is written by op op0 and again by op op1!\n" },
        { "an op lists one output twice",
            NetBuilder().input("data", { 1, 4 }).op(OpType::ReLU, { "data" }, { "a", "a" }).finish(), EStop::NoSession,
            "Tensor a is written by op op1 and again by op op1!\n" },
        { "an unknown input extent", NetBuilder().input("data", { 1, 3, -5, 4 }).relu("data", "out", 0).finish(),
            EStop::NotResized, "Input op op0 leaves extent 2 of its tensor unknown (-5)!\n" },
        { "an op without a name and without its shape", unnamedOpAfterInput(OpType::Transpose), EStop::NotResized,
            "Op without a name (Transpose) has no output shape for inputs [1,3,4,4]! code=3\n" },
        { "a shape rule that refuses without a word", unnamedOpAfterInput(OpType::NonMaxSuppressionV2),
            EStop::NotResized, "(NonMaxSuppressionV2) has no output shape for inputs [1,3,4,4]! code=3\n" },
        { "a constant without elements", emptyConstant.outputs({ "t" }).finish(), EStop::NotResized,
            "Op op0: an output has no elements!\n" },
    };
    for (const SCase& c : cases) {
        SModel model { c.bytes };
        CMnRefPtr<CMnInterpreter> interpreter;
        CMnRefPtr<CMnSession> session;
        const std::string log = engineLogOf([&] {
            interpreter = interpreterOf(model);
            if (interpreter)
                session.reset(interpreter->createSession({}));
        });
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(static_cast<bool>(interpreter), c.stop != EStop::NoInterpreter) << c.what;
        EXPECT_EQ(static_cast<bool>(session), c.stop == EStop::NotResized) << c.what;
        if (session) {
            CMnErrorCode code = CMnErrorCode::NoError;
            engineLogOf([&] { code = session->run(); });
            EXPECT_EQ(code, CMnErrorCode::SizeError) << c.what;
        }
    }
}

// An input of the extents through three ReLUs.
std::vector<std::uint8_t> reluChain(const std::vector<int>& dims)
{
    return NetBuilder()
        .input("data", dims)
        .relu("data", "a", 0)
        .relu("a", "b", 0)
        .relu("b", "c", 0)
        .outputs({ "c" })
        .finish();
}

// A 1.2 KB model whose input alone takes 1 GiB: the session stops at its memory limit instead of
// taking 3 GiB. A caller may set its own limit.
TEST(CMnInterpreterTest, ASessionStaysWithinItsMemoryLimit)
{
    SModel huge { reluChain({ 1, 3, 8192, 8192 }) };
    CMnRefPtr<CMnSession> session;
    std::string log = engineLogOf([&] { session.reset(interpreterOf(huge)->createSession({})); });
    ASSERT_TRUE(session);
    EXPECT_NE(log.find("passes the session's memory limit"), std::string::npos) << log;
    EXPECT_NE(log.find("of 1073741824 bytes held!"), std::string::npos) << log;
    CMnErrorCode code = CMnErrorCode::NoError;
    engineLogOf([&] { code = session->run(); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);

    // Four tensors of 16 KiB, of which the plan keeps two at a time.
    SModel small { reluChain({ 1, 4, 32, 32 }) };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(small);
    for (const std::int64_t limit : { 24 << 10, 64 << 10 }) {
        CMnBackendConfig backend;
        backend.memoryLimit = limit;
        CMnScheduleConfig config;
        config.backendConfig = &backend;
        log = engineLogOf([&] {
            session.reset(interpreter->createSession(config));
            code = session ? session->run() : CMnErrorCode::NotSupported;
        });
        ASSERT_TRUE(session) << limit;
        EXPECT_EQ(code, limit == 64 << 10 ? CMnErrorCode::NoError : CMnErrorCode::SizeError) << limit << ": " << log;
        EXPECT_EQ(log.find("passes the session's memory limit") != std::string::npos, limit != 64 << 10) << log;
    }
}

TEST(CMnInterpreterTest, AMissingBackendFallsBackToTheCpu)
{
    SModel model { conversionChain() };
    CMnScheduleConfig config;
    config.type = CMnForwardType::OpenGl;
    config.numThread = 2;
    CMnRefPtr<CMnSession> session;
    const std::string log = engineLogOf([&] { session.reset(interpreterOf(model)->createSession(config)); });
    EXPECT_EQ(log, "Can't find type=5 backend, use 0 instead\n");
    ASSERT_TRUE(session);
    expectTransposition(*session, 1);
}

} // namespace
