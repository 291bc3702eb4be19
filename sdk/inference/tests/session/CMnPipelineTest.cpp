/*
 * Drives the pipeline end to end on small nets built in memory: NetBuilder makes the model bytes,
 * CMnSchedule turns them into tensors and units, and a CMnPipeline resizes and then executes them.
 * The resize comes first, since it makes the executions that a run needs. Creators and a shape
 * rule registered for the suite supply ops with known behaviour, and a static counter shared by
 * their executions shows when they ran. Results are read from the tensors, the error codes and the
 * captured engine log.
 */
#include "CMnPipeline.h"
#include "CMnSchedule.h"
#include "CMnSizeComputerSuite.h"
#include "CMnTestBackend.h"
#include "CMnTestOps.h"
#include "CMnThreadPool.h"
#include "LogCapture.h"
#include "NetBuilder.h"

#include <gtest/gtest.h>

namespace {

using MnNet::MnNetDataFormat;
using MnNet::OpType;
using Format = CMnDimensionFormat;

// Test op types beyond the model format's: one that makes a constant from nothing, one that fails.
constexpr int kMakeConstantType = 100021;
constexpr int kFailingType = 100022;
// Ops that another backend makes but cannot prepare: the first the CPU serves, the second not.
constexpr int kRetriedType = 100023;
// SetUpTestSuite registers no CPU creator for this type; adding one would turn the expected
// NotSupported into a success.
constexpr int kUnservedRetryType = 100024;

// Writes 7 into its output and counts its runs; the failing kind answers 5 instead.
class CCountingExecution : public CMnExecution {
public:
    CCountingExecution(CMnBackend* backend, bool fails)
        : CMnExecution(backend)
        , m_fails(fails)
    {
    }
    // Static because the pipeline makes the executions and the tests hold no pointer to them. It
    // adds up across tests, so a test that checks it sets it to 0 first.
    static int runs;
    // Counts and writes before it answers, so a failing run also leaves its mark. The output needs
    // host memory for at least one float.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>& outputs) override
    {
        ++runs;
        outputs[0]->host<float>()[0] = 7.0f;
        return m_fails ? CMnErrorCode::InvalidValue : CMnErrorCode::NoError;
    }

private:
    bool m_fails;
};
int CCountingExecution::runs = 0;

class CCountingCreator : public CMnCpuBackend::Creator {
public:
    explicit CCountingCreator(bool fails)
        : m_fails(fails)
    {
    }
    CMnExecution* OnCreate(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*,
        CMnBackend* backend) const override
    {
        return new CCountingExecution(backend, m_fails);
    }

private:
    bool m_fails;
};

// Asks for the CPU when it is prepared.
class CRetryExecution : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    CMnErrorCode OnResize(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&) override
    {
        return CMnErrorCode::RetryOnCpu;
    }
    // Succeeds without touching the output, so a pipeline that kept this execution would show no
    // error here; the test tells by the unit's backendName instead.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&) override
    {
        return CMnErrorCode::NoError;
    }
};

// Another kind of backend that makes only executions asking for the CPU, with buffers of its own.
class CRetryingBackend : public CMnTestBackend {
public:
    CRetryingBackend()
        : CMnTestBackend(CMnForwardType::Vulkan)
    {
    }
    CMnExecution* OnCreate(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*) override
    {
        return new CRetryExecution(this);
    }
    // Takes size() as a count of bytes. When m_buffers grows, the inner vectors are moved and keep
    // their heap blocks, so host pointers given to earlier tensors stay valid.
    bool OnAcquireBuffer(CMnTensor* tensor, CMnStorageType) override
    {
        m_buffers.emplace_back(static_cast<std::size_t>(tensor->size()));
        tensor->setHost(m_buffers.back().data());
        return true;
    }
    int releases = 0;
    // Counts the call and frees nothing: the block stays in m_buffers until the backend goes,
    // whatever host pointer the tensor still holds.
    bool OnReleaseBuffer(CMnTensor*, CMnStorageType) override
    {
        ++releases;
        return true;
    }

private:
    std::vector<std::vector<std::uint8_t>> m_buffers;
};

// One float of extent 1 per output, whatever the inputs.
class COneValueRule : public CMnSizeComputer {
public:
    // The constant op has no input to take a shape from, so its output gets its extent here. The
    // rank is set before the extent of axis 0, which a tensor of rank 0 does not have.
    bool OnComputeSize(
        const MnNet::Op*, const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>& outputs) const override
    {
        outputs[0]->setDimensions(1);
        outputs[0]->setExtent(0, 1);
        return true;
    }
};

// A net scheduled whole, and its pipeline on a CPU backend.
class CPipelineRun {
public:
    CPipelineRun(std::vector<std::uint8_t> bytes, int threads)
        : m_bytes(std::move(bytes))
        , backend(makeCpuBackend(threads))
    {
        info = CMnSchedule::schedule(MnNet::GetNet(m_bytes.data()), { CMnScheduleConfig() });
        // Each entry pairs a use count with its tensor. The counts are set before the resize,
        // which plans memory by them: a block can be reused once its last reader is done.
        for (auto& entry : info.allTensors)
            entry.second->setUseCount(entry.first);
        // The CPU backend is passed both as the main backend and as the one for retries. The retry
        // test passes two different ones.
        pipeline.reset(new CMnPipeline(info.pipelines.at(0).second, backend.get(), backend.get()));
    }
    // Looks among the inputs first, then the outputs. A name that is in neither makes at() throw.
    CMnTensor& tensor(const std::string& name) const
    {
        return info.inputs.count(name) ? *info.inputs.at(name) : *info.outputs.at(name);
    }

private:
    // Declared first, so it is built first and destroyed last: GetNet gives a pointer into these
    // bytes, not a copy of them.
    std::vector<std::uint8_t> m_bytes;

public:
    // The order of these three matters too: the pipeline, built from the other two, is destroyed
    // before them.
    CMnRefPtr<CMnCpuBackend> backend;
    CMnScheduleInfo info;
    CMnRefPtr<CMnPipeline> pipeline;
};

class CMnPipelineTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. Nothing here removes the entries again, so
    // they hold for every test in it.
    static void SetUpTestSuite()
    {
        CMnCpuBackend::addCreator(kMakeConstantType, std::make_unique<CCountingCreator>(false));
        CMnCpuBackend::addCreator(kFailingType, std::make_unique<CCountingCreator>(true));
        CMnSizeComputerSuite::insert(std::make_unique<COneValueRule>(), kMakeConstantType);
        CMnCpuBackend::addCreator(kRetriedType, std::make_unique<CCountingCreator>(false));
    }
};

// NCHW 1x5x7x9 packed to NC4HW4 and laid out again as NHWC gives the plain transposition. (The
// input's block returns to the plan after its last reader, so the output may reuse it.)
TEST_F(CMnPipelineTest, AConversionChainRunsAtEveryThreadCount)
{
    for (int threads : { 1, 2, 4 }) {
        // Five channels fill one block of four and a quarter of the next, so the padded lanes are
        // exercised. The extents 5, 7 and 9 differ, so swapped axes would show.
        CPipelineRun run(NetBuilder()
                             .input("data", { 1, 5, 7, 9 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                             .convertTensor("data", "packed", MnNetDataFormat::NCHW, MnNetDataFormat::NC4HW4)
                             .convertTensor("packed", "out", MnNetDataFormat::NC4HW4, MnNetDataFormat::NHWC)
                             .outputs({ "out" })
                             .finish(),
            threads);
        ASSERT_EQ(run.pipeline->resize(), CMnErrorCode::NoError);
        CMnTensor& input = run.tensor("data");
        // Expected values are computed again from the index, because the input's memory may be
        // overwritten by the time the output is checked. They are multiples of 0.5 up to 154,
        // exact in a float, so exact comparison is right.
        auto valueAt = [](int index) { return static_cast<float>(index) * 0.5f - 3.0f; };
        for (int i = 0; i < 5 * 7 * 9; ++i)
            input.host<float>()[i] = valueAt(i);
        ASSERT_EQ(run.pipeline->execute(), CMnErrorCode::NoError);
        const CMnTensor& output = run.tensor("out");
        ASSERT_EQ(output.shape(), (std::vector<int> { 1, 7, 9, 5 }));
        EXPECT_EQ(output.format(), Format::NHWC);
        // For c=1, h=2, w=3 the output index is (2*9+3)*5+1 = 106 and the input index (1*7+2)*9+3
        // = 84, so the value is 84*0.5-3 = 39.
        for (int c = 0; c < 5; ++c)
            for (int h = 0; h < 7; ++h)
                for (int w = 0; w < 9; ++w)
                    ASSERT_EQ(output.host<float>()[(h * 9 + w) * 5 + c], valueAt((c * 7 + h) * 9 + w))
                        << threads << " threads at " << c << "," << h << "," << w;
        for (const auto& unit : run.pipeline->units())
            EXPECT_EQ(unit->content().backendName, "CPU");
        EXPECT_EQ(run.pipeline->units()[0]->content().typeName, "ConvertTensor");
    }
}

TEST_F(CMnPipelineTest, AnEmptyInputStopsTheResize)
{
    CPipelineRun run(NetBuilder()
                         .input("data", { 1, 0, 4, 4 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                         .convertTensor("data", "out", MnNetDataFormat::NCHW, MnNetDataFormat::NC4HW4)
                         .finish(),
        1);
    CMnErrorCode code = CMnErrorCode::NoError;
    const std::string log = engineLogOf([&] { code = run.pipeline->resize(); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);
    // The input is op0 and the conversion op1. Both lines are expected: one for the cause and one
    // for the unit with its code, where SizeError prints as 3.
    EXPECT_EQ(log, "The op1's input is not ready!\nResize error for op1! code=3\n");
    EXPECT_EQ(run.pipeline->execute(), CMnErrorCode::NoExecution) << "a unit without an execution";
}

TEST_F(CMnPipelineTest, ConstantUnitsRunOnceDuringTheResize)
{
    // The op has no inputs, so its result cannot change between runs and the resize can compute it
    // for good.
    CPipelineRun run(
        NetBuilder().op(static_cast<OpType>(kMakeConstantType), {}, { "value" }).outputs({ "value" }).finish(), 1);
    CCountingExecution::runs = 0;
    ASSERT_EQ(run.pipeline->resize(), CMnErrorCode::NoError);
    EXPECT_EQ(CCountingExecution::runs, 1);
    EXPECT_TRUE(run.pipeline->units()[0]->isConstant());
    EXPECT_EQ(run.tensor("value").usage(), CMnTensorUsage::Constant);
    ASSERT_EQ(run.pipeline->execute(), CMnErrorCode::NoError);
    ASSERT_EQ(run.pipeline->execute(), CMnErrorCode::NoError);
    EXPECT_EQ(CCountingExecution::runs, 1) << "runs skip it";
    // Two runs later the value is still there, so the constant's memory was not handed to another
    // use.
    EXPECT_EQ(run.tensor("value").host<float>()[0], 7.0f);
}

TEST_F(CMnPipelineTest, AFailingRunNamesItsUnit)
{
    CPipelineRun run(NetBuilder()
                         .input("data", { 1, 2 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                         .op(static_cast<OpType>(kFailingType), { "data" }, { "out" })
                         .finish(),
        2);
    // This op reads an input, so it is not constant: the resize only prepares it, and its error
    // first appears in execute.
    ASSERT_EQ(run.pipeline->resize(), CMnErrorCode::NoError);
    CMnErrorCode code = CMnErrorCode::NoError;
    const std::string log = engineLogOf([&] { code = run.pipeline->execute(); });
    EXPECT_EQ(code, CMnErrorCode::InvalidValue);
    EXPECT_EQ(log, "Execute Error for op1!, code=5\n");
    // The pass ended: the pool went back to running tasks on the caller.
    const auto caller = std::this_thread::get_id();
    // With two threads and two tasks, a pool still in its active state could give one task to a
    // worker. The flag stays false if both ran on this thread.
    bool offCaller = false;
    run.backend->pool().runTask({ [&](int) { offCaller = offCaller || std::this_thread::get_id() != caller; }, 2 });
    EXPECT_FALSE(offCaller);
}

TEST_F(CMnPipelineTest, AnExecutionAskingForTheCpuIsMadeAgainThere)
{
    for (int type : { kRetriedType, kUnservedRetryType }) {
        // The bytes are declared before the schedule and the pipeline, so they outlive both.
        const std::vector<std::uint8_t> bytes
            = NetBuilder()
                  .input("data", { 1, 4 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                  .op(static_cast<OpType>(type), { "data" }, { "out" })
                  .finish();
        CMnScheduleInfo info = CMnSchedule::schedule(MnNet::GetNet(bytes.data()), { CMnScheduleConfig() });
        for (auto& entry : info.allTensors)
            entry.second->setUseCount(entry.first);
        CMnRefPtr<CRetryingBackend> other(new CRetryingBackend);
        const auto cpu = makeCpuBackend(1);
        // The first backend is tried for each unit; the second is where an execution answering
        // RetryOnCpu is made again.
        CMnRefPtr<CMnPipeline> pipeline(new CMnPipeline(info.pipelines.at(0).second, other.get(), cpu.get()));
        CMnErrorCode code = CMnErrorCode::NoError;
        const std::string log = engineLogOf([&] { code = pipeline->resize(); });
        const CMnPipelineUnit& unit = *pipeline->units()[0];
        if (type == kRetriedType) {
            EXPECT_EQ(code, CMnErrorCode::NoError) << log;
            EXPECT_EQ(unit.content().backendName, "CPU");
            EXPECT_EQ(info.outputs.at("out")->backend(), cpu.get()) << "the output's buffer moved to the CPU";
            EXPECT_EQ(pipeline->execute(), CMnErrorCode::NoError);
        } else {
            EXPECT_EQ(code, CMnErrorCode::NotSupported) << "no CPU creator serves the retry";
            EXPECT_FALSE(unit.hasExecution());
        }
        // Holds for both types: the buffer is returned even when the CPU then has no creator. It
        // is a lower bound because the counter does not tell tensors apart.
        EXPECT_GE(other->releases, 1) << "the output's first buffer went back";
    }
}

TEST_F(CMnPipelineTest, PackedOutputsOfFewDimensionsReadAsFour)
{
    CPipelineRun run(NetBuilder()
                         .input("data", { 1, 10 }, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NCHW)
                         .convertTensor("data", "out", MnNetDataFormat::NCHW, MnNetDataFormat::NC4HW4)
                         .finish(),
        1);
    ASSERT_EQ(run.pipeline->resize(), CMnErrorCode::NoError);
    const CMnTensor& output = run.tensor("out");
    // The rank stays 2, yet axes 2 and 3 can be asked for and read as 1, so 1x10 is seen as
    // 1x10x1x1.
    EXPECT_EQ(output.dimensions(), 2);
    EXPECT_EQ(output.extent(2), 1);
    EXPECT_EQ(output.extent(3), 1);
}

} // namespace
