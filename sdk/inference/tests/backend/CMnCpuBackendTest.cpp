/*
 * Exercises the CPU backend from creation to tensor copies: thread limits, the pool's active
 * state, the search for an execution, the check for non-finite values, buffer storage and format
 * conversion. Two op types of its own stand in for real operators; one creator gives an execution
 * that writes a chosen value, the other gives none. The backend reports many failures only by a
 * log line and a null or false result, so several tests capture the log as well as the result.
 */
#include "CMnCpuBackend.h"
#include "CMnBackendRegistry.h"
#include "CMnExecution.h"
#include "CMnTestOps.h"
#include "CMnThreadPool.h"
#include "LogCapture.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace {

// Op types that no registration of the engine uses.
constexpr int kRefusedType = 100011;
constexpr int kWritingType = 100012;

// Writes its value into every element of output 0.
class CWritingExecution : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    // Static, so that the test can set the value and read the count without access to the
    // execution that the backend creates. Both outlive a single case and have to be set again
    // before each run.
    static float value;
    static int runs;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>& outputs) override
    {
        ++runs;
        std::fill(outputs[0]->host<float>(), outputs[0]->host<float>() + outputs[0]->elementCount(), value);
        return CMnErrorCode::NoError;
    }
};
float CWritingExecution::value = 0.0f;
int CWritingExecution::runs = 0;

class CWritingCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*,
        CMnBackend* backend) const override
    {
        return new CWritingExecution(backend);
    }
};

// Registered but never delivers, which separates a creator that gives nothing from a type that has
// no creator.
class CRefusingCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(
        const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend*) const override
    {
        return nullptr;
    }
};

class CMnCpuBackendTest : public testing::Test {
protected:
    // Runs once for the suite. The creators are kept for the whole process and a type keeps its
    // first one, so adding them before each test would only log duplicates.
    static void SetUpTestSuite()
    {
        CMnCpuBackend::addCreator(kRefusedType, std::make_unique<CRefusingCreator>());
        CMnCpuBackend::addCreator(kWritingType, std::make_unique<CWritingCreator>());
    }
};

TEST_F(CMnCpuBackendTest, TheCpuCreatorIsThereFromTheFirstLookup)
{
    EXPECT_NE(getBackendCreator(CMnForwardType::Cpu), nullptr);
    EXPECT_EQ(getBackendCreator(CMnForwardType::OpenCl), nullptr);
    EXPECT_EQ(CMnCpuBackend::creators().count(static_cast<int>(MnNet::OpType::ConvertTensor)), 1u)
        << "the converter's creator registered itself before main";
}

TEST_F(CMnCpuBackendTest, ThreadCountsAndWorkSplits)
{
    // Counts are limited to 1 to 32: 0 and -5 give 1, 64 gives 32.
    EXPECT_EQ(makeCpuBackend(0)->threadCount(), 1);
    EXPECT_EQ(makeCpuBackend(-5)->threadCount(), 1);
    EXPECT_EQ(makeCpuBackend(64)->threadCount(), 32);
    const auto four = makeCpuBackend(4);
    EXPECT_EQ(four->threadCount(), 4);
    EXPECT_EQ(four->pool().workerCount(), 4);
    // The expected pairs fit a whole-number division rounded up to a multiple of 4. 100 / 4 = 25
    // becomes 28, and four parts are needed because three cover only 84; the last part has 16
    // left.
    EXPECT_EQ(four->multiThreadDivide(100), std::make_pair(28, 4));
    // 2 / 4 is 0 in whole numbers, so the first number is 0 with a single part. A caller must not
    // take it for a usable step.
    EXPECT_EQ(four->multiThreadDivide(2), std::make_pair(0, 1));
    // One thread gets all 7, rounded up to 8, so a part can reach past the end of the work and has
    // to be cut to the total.
    EXPECT_EQ(makeCpuBackend(1)->multiThreadDivide(7), std::make_pair(8, 1));
    EXPECT_NE(four->floatKernels(), nullptr);
    EXPECT_NE(four->int8Kernels(), nullptr);
    EXPECT_NE(four->matrixKernels(), nullptr);
}

TEST_F(CMnCpuBackendTest, APoolThatCannotStartGivesNoBackend)
{
    // Allows a single thread start, too few for a pool of four.
    CMnThreadPool::limitThreadStartsForTesting(1);
    CMnRefPtr<CMnCpuBackend> backend;
    const std::string log = engineLogOf([&] { backend = makeCpuBackend(4); });
    // Lifts the limit before anything else is checked; it is shared by the process, and later
    // tests need pools that start.
    CMnThreadPool::limitThreadStartsForTesting(-1);
    EXPECT_FALSE(backend);
    EXPECT_NE(log.find("Failed to create backend! type = 0\n"), std::string::npos) << log;
}

TEST_F(CMnCpuBackendTest, HighPowerKeepsThePoolActive)
{
    // An inactive pool runs both indices on the caller, in order.
    auto allOnCaller = [](CMnCpuBackend& backend) {
        std::atomic<int> offCaller { 0 };
        // Read outside the task, because inside it the call would name whichever thread runs that
        // index.
        const auto caller = std::this_thread::get_id();
        // runTask returns when both indices are done, so the task may refer to locals and the
        // counter is final when it is read. The counter is atomic because an active pool could run
        // the indices at the same time.
        backend.pool().runTask({ [&](int) { offCaller += std::this_thread::get_id() != caller; }, 2 });
        return offCaller.load() == 0;
    };
    // An active one hands index 1 to its worker, which takes it while the caller holds index 0
    // until it has: asked only of pools meant to be active, where an inactive one would never
    // return.
    auto workerTakesAShare = [](CMnCpuBackend& backend) {
        std::mutex mutex;
        std::condition_variable taken;
        std::thread::id taker;
        backend.pool().runTask({ [&](int i) {
                                    std::unique_lock<std::mutex> lock(mutex);
                                    if (i == 0) {
                                        // A default id names no thread, so the wait ends once
                                        // index 1 has stored its own. Waiting releases the mutex,
                                        // which index 1 needs; if index 1 came first, the
                                        // condition already holds and no notification is missed.
                                        taken.wait(lock, [&taker] { return taker != std::thread::id(); });
                                        return;
                                    }
                                    taker = std::this_thread::get_id();
                                    taken.notify_all();
                                },
            2 });
        // Index 0 kept the caller busy, so index 1 must have run on another thread.
        return taker != std::this_thread::get_id();
    };
    const auto normal = makeCpuBackend(2);
    EXPECT_TRUE(allOnCaller(*normal)) << "outside an execution pass";
    // In normal mode the pool is active only between the begin and the end of an execution pass.
    normal->OnExecuteBegin();
    EXPECT_TRUE(workerTakesAShare(*normal));
    normal->OnExecuteEnd();
    EXPECT_TRUE(allOnCaller(*normal));
    const auto high = makeCpuBackend(2, 0, CMnCpuBackend::kHighPowerMode);
    EXPECT_TRUE(workerTakesAShare(*high));
    // High power makes the pool active from creation, and the end of a pass must not switch it
    // off.
    high->OnExecuteEnd();
    EXPECT_TRUE(workerTakesAShare(*high));
}

TEST_F(CMnCpuBackendTest, OpsWithoutAnExecutionAreNamed)
{
    const auto backend = makeCpuBackend(1);
    // A type the engine has a shape rule for and no CPU execution.
    const CMnTestOp dilation(static_cast<int>(MnNet::OpType::Dilation2D));
    // There is no creator at all for this type, which gives the first message.
    std::string log = engineLogOf([&] { EXPECT_EQ(backend->OnCreate({}, {}, dilation.get()), nullptr); });
    EXPECT_EQ(log, "Don't support op type [Dilation2D], probe\n");
    const CMnTestOp refused(kRefusedType);
    // Here a creator is found but returns null, which gives the second message. The two texts tell
    // a maintainer whether a registration is absent or a creator declined.
    log = engineLogOf([&] { EXPECT_EQ(backend->OnCreate({}, {}, refused.get()), nullptr); });
    EXPECT_EQ(log, "The Creator Don't support type [], probe\n");
}

TEST_F(CMnCpuBackendTest, TheNanCheckRefusesNonFiniteValues)
{
    const CMnTestOp writing(kWritingType);
    CMnRefPtr<CMnTensor> input(CMnTensor::create({ 2, 3 }, kFloat, nullptr, CMnDimensionFormat::NCHW));
    CMnRefPtr<CMnTensor> output(CMnTensor::create({ 2, 3 }, kFloat, nullptr, CMnDimensionFormat::NCHW));
    std::fill(input->host<float>(), input->host<float>() + 6, 1.0f);
    // Each row pairs the backend's flags with a written value and an input value. Row 1 fails
    // after the run, because the output is infinite. Row 2 has the same output without the flag
    // and passes. Row 3 is finite throughout. Row 4 has a NaN input and is refused before the
    // operator runs, so its run count is 0.
    struct SCase {
        std::uint64_t flags;
        float written;
        float inputValue;
        CMnErrorCode expected;
        int runs;
    } cases[] = {
        { CMnBackendConfig::CheckNan, std::numeric_limits<float>::infinity(), 1.0f, CMnErrorCode::InvalidValue, 1 },
        { 0, std::numeric_limits<float>::infinity(), 1.0f, CMnErrorCode::NoError, 1 },
        { CMnBackendConfig::CheckNan, 2.0f, 1.0f, CMnErrorCode::NoError, 1 },
        { CMnBackendConfig::CheckNan, 2.0f, std::nanf(""), CMnErrorCode::InvalidValue, 0 },
    };
    for (const SCase& c : cases) {
        const auto backend = makeCpuBackend(1, c.flags);
        CMnRefPtr<CMnExecution> execution(backend->OnCreate({ input.get() }, { output.get() }, writing.get()));
        ASSERT_TRUE(execution);
        // These hold with the flag and without it, so callers need not know whether the check is
        // on.
        EXPECT_TRUE(execution->valid());
        EXPECT_EQ(execution->backend(), backend.get());
        // Element 4 of 6 is neither first nor last, so a check of the ends alone would not find
        // the NaN.
        input->host<float>()[4] = c.inputValue;
        CWritingExecution::value = c.written;
        CWritingExecution::runs = 0;
        EXPECT_EQ(execution->OnExecute({ input.get() }, { output.get() }), c.expected) << c.flags << " " << c.written;
        EXPECT_EQ(CWritingExecution::runs, c.runs);
    }
}

TEST_F(CMnCpuBackendTest, BuffersComeFromTheAllocatorOfTheirStorage)
{
    const auto backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> empty(CMnTensor::createDevice({ 3, 0 }, kFloat, CMnDimensionFormat::NCHW));
    // A size of 0 is refused without a log line, unlike the tensor that is too large further down.
    EXPECT_EQ(engineLogOf([&] { EXPECT_FALSE(backend->OnAcquireBuffer(empty.get(), CMnStorageType::Dynamic)); }), "");
    EXPECT_FALSE(backend->OnAcquireBuffer(nullptr, CMnStorageType::Dynamic));
    EXPECT_FALSE(backend->OnReleaseBuffer(empty.get(), CMnStorageType::Dynamic)) << "no buffer to give back";

    // 4 * 16 floats are 256 bytes. All the tensors of this shape need equal blocks, so a freed one
    // would fit any of them.
    CMnRefPtr<CMnTensor> a(CMnTensor::createDevice({ 4, 16 }, kFloat, CMnDimensionFormat::NCHW));
    CMnRefPtr<CMnTensor> b(CMnTensor::createDevice({ 4, 16 }, kFloat, CMnDimensionFormat::NCHW));
    ASSERT_TRUE(backend->OnAcquireBuffer(a.get(), CMnStorageType::Dynamic));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a->host()) % 64, 0u);
    ASSERT_TRUE(backend->OnReleaseBuffer(a.get(), CMnStorageType::Dynamic));
    ASSERT_TRUE(backend->OnAcquireBuffer(b.get(), CMnStorageType::Dynamic));
    // Releasing gives the block back to the plan but leaves the address in the tensor, so it can
    // still be compared.
    EXPECT_EQ(b->host(), a->host()) << "a freed dynamic block serves the next tensor of the plan";
    CMnRefPtr<CMnTensor> separate(CMnTensor::createDevice({ 4, 16 }, kFloat, CMnDimensionFormat::NCHW));
    // Puts a fitting block on the free list first; otherwise a different address for the separate
    // tensor would prove nothing.
    backend->OnReleaseBuffer(b.get(), CMnStorageType::Dynamic);
    ASSERT_TRUE(backend->OnAcquireBuffer(separate.get(), CMnStorageType::DynamicSeparate));
    EXPECT_NE(separate->host(), b->host());
    CMnRefPtr<CMnTensor> constant(CMnTensor::createDevice({ 4, 16 }, kFloat, CMnDimensionFormat::NCHW));
    ASSERT_TRUE(backend->OnAcquireBuffer(constant.get(), CMnStorageType::Static));
    EXPECT_NE(constant->host(), b->host()) << "static blocks come from their own allocator";
    // The argument true selects the allocator of dynamic buffers and false that of static ones.
    // Each knows its own blocks, as the successful frees show.
    EXPECT_EQ(backend->GetBufferAllocator(true)->free(separate->host()), true);
    EXPECT_EQ(backend->GetBufferAllocator(false)->free(constant->host()), true);

    CMnRefPtr<CMnTensor> strings(CMnTensor::createDevice({ 5 }, kFloat, CMnDimensionFormat::NCHW));
    // The element type has to be set before the buffer is taken, since it decides how the block is
    // sized and whether it is cleared.
    strings->setDataType(7);
    ASSERT_TRUE(backend->OnAcquireBuffer(strings.get(), CMnStorageType::DynamicSeparate));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(strings->host<char*>()[i], nullptr) << "handle buffers start zeroed";

    // 65536 * 65536 * 4 is 2^34 bytes, far above kMaxByteSize. In 32 bits the product would wrap
    // to 0 and look like an empty tensor. Creating the tensor succeeds because createDevice takes
    // no buffer.
    CMnRefPtr<CMnTensor> huge(CMnTensor::createDevice({ 1 << 16, 1 << 16 }, kFloat, CMnDimensionFormat::NCHW));
    const std::string log
        = engineLogOf([&] { EXPECT_FALSE(backend->OnAcquireBuffer(huge.get(), CMnStorageType::Dynamic)); });
    EXPECT_NE(log.find("passes the session's memory limit"), std::string::npos) << log;
    EXPECT_NE(log.find("\nAlloc buffer failed for cpu backend!\n"), std::string::npos) << log;
    EXPECT_TRUE(backend->OnClearBuffer());
    EXPECT_TRUE(backend->OnAllocateBuffer());
}

TEST_F(CMnCpuBackendTest, CopiesConvertAndReportTheConverter)
{
    const auto backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> session(CMnTensor::createDevice({ 1, 3, 1, 2 }, kFloat, CMnDimensionFormat::NC4HW4));
    ASSERT_TRUE(backend->OnAcquireBuffer(session.get(), CMnStorageType::Dynamic));
    // The copies below go through the tensor's own backend and return false without one.
    session->setBackend(backend.get());
    float planar[6] = { 1, 2, 3, 4, 5, 6 };
    CMnRefPtr<CMnTensor> host(CMnTensor::create({ 1, 3, 1, 2 }, kFloat, planar, CMnDimensionFormat::NCHW));
    ASSERT_TRUE(session->copyFromHostTensor(*host));
    const float* packed = session->host<float>();
    // Three channels fill one block of 4, so two positions take 8 floats. The planes are {1, 2},
    // {3, 4} and {5, 6}; position 0 collects 1, 3, 5 and position 1 collects 2, 4, 6, each with a
    // 0 in the unused fourth channel.
    EXPECT_EQ(std::vector<float>(packed, packed + 8), (std::vector<float> { 1, 3, 5, 0, 2, 4, 6, 0 }));

    CMnRefPtr<CMnTensor> nhwc4(CMnTensor::create({ 1, 1, 2, 3 }, kFloat, nullptr, CMnDimensionFormat::NHWC4));
    // Starts as true, so that the false below can come only from the copy.
    bool copied = true;
    const std::string log = engineLogOf([&] { copied = session->copyToHostTensor(*nhwc4); });
    EXPECT_FALSE(copied);
    // The converter has no path to NHWC4. The failure is logged at two levels and reaches the
    // caller as false.
    EXPECT_EQ(log, "Error in CPUTensorConvert\nCMnCpuTensorConverter::Convert() failed!\n");
    // Has a shape but no host buffer, so there is nowhere to copy to.
    CMnRefPtr<CMnTensor> bufferless(CMnTensor::createDevice({ 1, 3, 1, 2 }, kFloat, CMnDimensionFormat::NCHW));
    EXPECT_FALSE(session->copyToHostTensor(*bufferless));
    session->setBackend(nullptr);
}

} // namespace
