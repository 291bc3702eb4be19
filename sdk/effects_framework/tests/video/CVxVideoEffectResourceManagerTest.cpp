// The per-thread video effect resource manager: allocators, cached internal effects, the parallel
// runner, the animation frame cache, the thread rule and clean-up.
#include "CVxRunnable.h"
#include "CVxVideoEffectResourceManager_p.h"
#include "LoggerTest.h"
#include "VxFrameTesting.h"
#include "VxThreadCounts.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Each test gets a fresh manager that knows a host allocator but no GPU allocators. It is created
// on the test's own thread, and that is the thread the checked calls are later measured against.
class CVxVideoEffectResourceManagerTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        host = makeHostAllocator(16);
        IVxVideoEffectResourceManager* made = nullptr;
        // The two null arguments leave the manager without GPU allocators, which the first test
        // reads back as null. A failed assertion here leaves SetUp early, and gtest then does not
        // run the test body, so no test meets an empty manager.
        ASSERT_EQ(CreateVideoEffectResourceManager(host.get(), nullptr, nullptr, true, &made), VxResultSuccess);
        manager.reset(made);
    }
    void TearDown() override
    {
        // The manager goes while the base fixture is still set up, and before the host allocator
        // member, which lives until the fixture object itself is destroyed.
        manager.reset();
        LoggerTest::TearDown();
    }

    CVxComPtr<IVxVideoFrameAllocator> host;
    CVxComPtr<IVxVideoEffectResourceManager> manager;
};

} // namespace

TEST_F(CVxVideoEffectResourceManagerTest, AllocatorsComeWithAReferenceAndAMissingGpuAllocatorIsNoError)
{
    IVxVideoFrameAllocator* allocator = nullptr;
    ASSERT_EQ(manager->GetHostFrameAllocator(&allocator), VxResultSuccess);
    EXPECT_EQ(allocator, host.get());
    // The getter hands its caller a reference of its own, so each successful call with a non-null
    // result has to be paired with a Release.
    allocator->Release();

    // The pointer starts as a non-null dummy that is never dereferenced. Reading null afterwards
    // therefore proves that the manager wrote the output, not that it was left alone.
    allocator = reinterpret_cast<IVxVideoFrameAllocator*>(1);
    EXPECT_EQ(manager->GetGpuFrameAllocator(&allocator), VxResultSuccess);
    EXPECT_EQ(allocator, nullptr);
    EXPECT_EQ(manager->GetAltGpuFrameAllocator(nullptr), VxResultNullPointer);
    EXPECT_EQ(manager->GetHostFrameAllocator(nullptr), VxResultNullPointer);

    EXPECT_EQ(CreateVideoEffectResourceManager(host.get(), nullptr, nullptr, true, nullptr), VxResultNullPointer);
}

TEST_F(CVxVideoEffectResourceManagerTest, AnInternalEffectThatCannotBeMadeWarnsAndIsTriedAgain)
{
    IVxVideoEffect* effect = nullptr;
    // Two rounds are needed to show that a failure is not remembered. If the manager cached it,
    // the second call would return without the warning and the search in the second output would
    // fail.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string output
            = debugOutputOf([&] { EXPECT_EQ(manager->GetFastBlur(&effect), VxResultNotImplemented); });
        EXPECT_NE(output.find("Failed to create fast blur effect!"), std::string::npos) << output;
    }
    EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(manager->GetGpuCompositor(nullptr), VxResultNullPointer);
}

TEST_F(CVxVideoEffectResourceManagerTest, TheRunnerIsMadeOnceWithAThreadPerProcessor)
{
    CVxParallelRunner* runner = nullptr;
    // The creation message is logged by the first request, so that request has to run inside the
    // capture. The later call only compares pointers.
    const std::string output = debugOutputOf([&] { runner = manager->GetParallelRunner(); });
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->threadCount(), int(VxGetProcessorCount()));
    EXPECT_NE(
        output.find("Parallel runner with " + std::to_string(runner->threadCount()) + " threads has been created."),
        std::string::npos)
        << output;
    EXPECT_EQ(manager->GetParallelRunner(), runner);
    // Passing false only looks for an existing cache. As nobody has asked for one yet, the answer
    // is null.
    EXPECT_EQ(manager->GetCafCacheManager(false), nullptr);
}

TEST_F(CVxVideoEffectResourceManagerTest, CheckedCallsFromAnotherThreadFailAndChangeNothing)
{
    VxResult allocatorResult = VxResultSuccess;
    VxResult effectResult = VxResultSuccess;
    // This starts as a non-null dummy so that the null expected after the join can only come from
    // the refused call.
    CVxParallelRunner* runner = reinterpret_cast<CVxParallelRunner*>(1);
    IVxVideoFrameAllocator* hostSeen = nullptr;
    std::string output;
    // The lambda writes to locals of the test by reference. They are read only after the join,
    // which both orders the accesses and keeps the locals alive for the thread.
    std::thread other([&] {
        output = debugOutputOf([&] {
            IVxVideoFrameAllocator* allocator = nullptr;
            allocatorResult = manager->GetGpuFrameAllocator(&allocator);
            IVxVideoEffect* effect = nullptr;
            effectResult = manager->GetGpuResizer(&effect);
            runner = manager->GetParallelRunner();
            // Cleanup returns nothing, so its refusal shows only indirectly: the owning thread
            // must still find the drawing programs and a runner at the end of the test. A Cleanup
            // that ran would have made the programs null.
            manager->Cleanup();
            // Not bound to the thread.
            manager->GetHostFrameAllocator(&hostSeen);
        });
    });
    other.join();
    EXPECT_EQ(allocatorResult, VxResultWrongThread);
    EXPECT_EQ(effectResult, VxResultWrongThread);
    EXPECT_EQ(runner, nullptr);
    // This has to be an assertion that stops the test, because the next line calls Release through
    // the pointer.
    ASSERT_EQ(hostSeen, host.get());
    hostSeen->Release();
    EXPECT_NE(output.find("Calling method of video effect resource manager from a wrong thread!"), std::string::npos);
    EXPECT_NE(manager->GetDrawingPrograms(), nullptr);
    EXPECT_NE(manager->GetParallelRunner(), nullptr);
}

TEST_F(CVxVideoEffectResourceManagerTest, CleanupDropsTheAllocatorsRunnerAndPrograms)
{
    ASSERT_NE(manager->GetParallelRunner(), nullptr);
    manager->Cleanup();
    IVxVideoFrameAllocator* allocator = reinterpret_cast<IVxVideoFrameAllocator*>(1);
    // After Cleanup the getter still reports success and writes null, so a caller has to check the
    // pointer as well as the result.
    EXPECT_EQ(manager->GetHostFrameAllocator(&allocator), VxResultSuccess);
    EXPECT_EQ(allocator, nullptr);
    EXPECT_EQ(manager->GetDrawingPrograms(), nullptr);
}

namespace {

// What the stand-in animation cache saw; the creator is a plain function, so the record is global.
struct SCafCacheLedger {
    // Counts calls of the creator, including one that gets no pool and returns null, because the
    // count goes up before the pool is looked at.
    int made = 0;
    int clears = 0;
    std::int32_t frameLimit = 0;
    // Becomes true only if a job started from the cache's destructor was finished and gave back
    // its own result.
    bool poolRanJobAtDestruction = false;
};
SCafCacheLedger g_cafLedger;

class CLedgerCafCache : public CVxCafCacheManagerBase {
public:
    // The pool is borrowed, not owned. The destructor still uses it, so whoever owns both must
    // destroy the cache first.
    explicit CLedgerCafCache(CVxThreadPool* pool)
        : m_pool(pool)
    {
    }
    // The pool must still run jobs while the cache goes.
    ~CLedgerCafCache() override
    {
        CVxRefPtr<CVxRunnable> job(new CVxSimpleRunnable([](void*) { return 7; }, nullptr));
        m_pool->start(job.get());
        int result = 0;
        // Both parts are needed: wait must report success, and the result must have changed from 0
        // to the 7 that the job returns.
        g_cafLedger.poolRanJobAtDestruction = job->wait(10000, &result) && result == 7;
    }
    void LoadFrameAtTime(const CVxString&, std::int64_t, std::int32_t, SVxCafFrames* out) override { *out = {}; }
    void GetFrame(const CVxString&, std::uint32_t, SVxCafFrames* out) override { *out = {}; }
    void FindFrameAtTime(const CVxString&, std::int64_t, std::int32_t, SVxCafFrames* out) override { *out = {}; }
    void Clear() override { ++g_cafLedger.clears; }

private:
    CVxThreadPool* m_pool;
};

std::unique_ptr<CVxCafCacheManagerBase> makeLedgerCafCache(CVxThreadPool* pool, std::int32_t frameLimit)
{
    ++g_cafLedger.made;
    g_cafLedger.frameLimit = frameLimit;
    return pool ? std::make_unique<CLedgerCafCache>(pool) : nullptr;
}

} // namespace

TEST_F(CVxVideoEffectResourceManagerTest, TheAnimationCacheIsMadeOnRequestThroughTheInstalledCreator)
{
    // This relies on no creator being installed in the process, which is why the test takes its
    // own creator out again at the end.
    EXPECT_EQ(manager->GetCafCacheManager(true), nullptr) << "no creator installed";
    // The ledger is global and outlives a test, so it is cleared to keep the counts right when the
    // test is repeated in one process.
    g_cafLedger = {};
    VxInstallCafCacheManagerCreator(makeLedgerCafCache);
    EXPECT_EQ(manager->GetCafCacheManager(false), nullptr);
    EXPECT_EQ(g_cafLedger.made, 0);
    CVxCafCacheManagerBase* cache = manager->GetCafCacheManager(true);
    ASSERT_NE(cache, nullptr);
    // Once made, the cache is shared: both forms of the request return the same object, and the
    // creator has run once.
    EXPECT_EQ(manager->GetCafCacheManager(true), cache);
    EXPECT_EQ(manager->GetCafCacheManager(false), cache);
    EXPECT_EQ(g_cafLedger.made, 1);
    EXPECT_EQ(g_cafLedger.frameLimit, 2048);

    manager->ReleaseCachedResources();
    // Releasing cached resources empties the cache through Clear but does not destroy it, as the
    // unchanged pointer below confirms.
    EXPECT_EQ(g_cafLedger.clears, 1);
    manager->Cleanup();
    EXPECT_EQ(manager->GetCafCacheManager(false), cache) << "Cleanup keeps the cache";
    // Dropping the manager destroys the cache, whose destructor fills in the flag checked next.
    // TearDown later resets a pointer that is already empty.
    manager.reset();
    EXPECT_TRUE(g_cafLedger.poolRanJobAtDestruction);
    VxInstallCafCacheManagerCreator(nullptr);
}
