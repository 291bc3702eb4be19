// The CAF frame cache that decodes on a thread pool: loading answers at once and lookups wait for
// a pending decode, failed decodes leave nothing behind, pending frames outlast trimming, Clear and
// destruction wait for the decodes, and several threads may use one cache at once.
#include "CVxCafAsyncCacheManager_p.h"
#include "CVxRunnable.h"
#include "CVxThreadPool.h"
#include "CVxWaitableEvent.h"
#include "CafTesting.h"
#include "LoggerTest.h"
#include "VxBoundedWait.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Holds the only worker of a pool until opened, so that what the cache posts stays pending.
class CPoolGate {
public:
    // The wait is bounded: if a test does not open the gate, the worker comes free after
    // kBoundedWaitMs with -1 instead of hanging the run.
    explicit CPoolGate(CVxThreadPool& pool)
        : m_job(new CVxSimpleRunnable([this](void*) { return m_open.wait(kBoundedWaitMs) ? 0 : -1; }, nullptr))
    {
        // The gate has to be built before the cache is asked to load, so that its job takes the
        // worker ahead of the decodes. It holds back a pool of one worker; with more, the others
        // would go on decoding.
        pool.start(m_job.get());
    }
    // The job must be done with the event before it goes.
    ~CPoolGate()
    {
        // Covers tests that leave the scope without opening the gate; where it was opened before,
        // this repeats the call.
        open();
        m_job->wait(kBoundedWaitMs, nullptr);
    }

    void open() { m_open.set(); }

private:
    // Declared before the job, so it is constructed first and destroyed last. The job's function
    // reaches it through the captured gate.
    CVxWaitableEvent m_open { true, false };
    CVxRefPtr<CVxRunnable> m_job;
};

class CVxCafAsyncCacheManagerTest : public LoggerTest {
protected:
    // A single worker lets one gate stop all decoding. As a fixture member the pool outlives the
    // caches, which are locals of the test bodies.
    CVxThreadPool m_pool { 1, "CafCacheTest" };
};

} // namespace

TEST_F(CVxCafAsyncCacheManagerTest, LoadingPostsTheDecodeAndLookupsWaitForIt)
{
    CVxCafAsyncCacheManager cache(&m_pool, 16);
    const CVxString path = VxWriteTestCafFile("async-load.caf", VxTestCafPictureAnimation(10));
    SVxCafFrames frames;
    {
        CPoolGate gate(m_pool);
        // 80000 is frame 2. The call returns at once with an empty record, and the decode is left
        // to the pool.
        cache.LoadFrameAtTime(path, 80000, -1, &frames);
        EXPECT_FALSE(frames.color) << "the decode waits behind the gate";
        cache.LoadFrameAtTime(path, 120000, -1, &frames);
        EXPECT_FALSE(frames.color);
        // This must come before the lookup: GetFrame waits on this very thread, so with the gate
        // still closed nobody would be left to open it.
        gate.open();
        cache.GetFrame(path, 2, &frames);
        EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(2));
        cache.FindFrameAtTime(path, 120000, 0, &frames);
        EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(3));
    }
    // Now that the frame is in the cache, the same load call answers with it directly.
    cache.LoadFrameAtTime(path, 80000, -1, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(2));
    cache.GetFrame(path, 4, &frames);
    EXPECT_FALSE(frames.color) << "lookups never load";
}

TEST_F(CVxCafAsyncCacheManagerTest, StreamFramesKeepTheirAlphaApart)
{
    const std::string stream = VxTestCafStreamBytes();
    // The first payload is the colour and the second the alpha, both the same stream, so their
    // frame numbers must agree.
    const STestCafFile file = VxTestCafStreamsFile({ stream, stream });
    const CVxString path = VxWriteTestCafFile("async-streams.caf", file);
    CVxCafAsyncCacheManager cache(&m_pool, 16);
    SVxCafFrames frames;
    cache.LoadFrameAtTime(path, 120000, -1, &frames);
    cache.GetFrame(path, 3, &frames);
    ASSERT_TRUE(frames.color && frames.alpha);
    // The alpha stays a grey frame of its own, with its number in plane 0; it is not joined into
    // the colour frame.
    EXPECT_EQ(frames.alpha->GetPixelFormat(), VxPixelFormatGRAY8);
    EXPECT_EQ(VxTestFrameNumberOfPlane(frames.color.get(), 0), 3);
    EXPECT_EQ(VxTestFrameNumberOfPlane(frames.alpha.get(), 0), 3);
}

TEST_F(CVxCafAsyncCacheManagerTest, AFrameThatDoesNotDecodeLeavesNoEntryAndIsTriedAgain)
{
    STestCafFile file = VxTestCafPictureAnimation(3);
    // Points frame 1 past the end of the file. The file itself still opens, so the error shows
    // when this frame is decoded.
    file.records[1] = { 1 << 20, 64 };
    const CVxString path = VxWriteTestCafFile("async-broken.caf", file);
    CVxCafAsyncCacheManager cache(&m_pool, 16);
    SVxCafFrames frames;
    // Each attempt decodes again, and says so.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The capture spans the lookup too: GetFrame waits for the decode on the pool, so its
        // message has been written before the capture ends.
        const std::string output = debugOutputOf([&] {
            cache.LoadFrameAtTime(path, 40000, -1, &frames);
            cache.GetFrame(path, 1, &frames);
        });
        EXPECT_FALSE(frames.color) << attempt;
        EXPECT_NE(output.find("Frame 1 lies beyond the end of "), std::string::npos) << output;
    }
    // A good frame of the same file still loads after the two failures.
    cache.LoadFrameAtTime(path, 80000, -1, &frames);
    cache.GetFrame(path, 2, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(2));
}

TEST_F(CVxCafAsyncCacheManagerTest, PendingFramesOutlastTrimmingAndTheMostRecentStay)
{
    // Room for two frames while three are requested, so the cache is over its limit while the
    // decodes are pending.
    CVxCafAsyncCacheManager cache(&m_pool, 2);
    const CVxString path = VxWriteTestCafFile("async-trim.caf", VxTestCafPictureAnimation(5));
    SVxCafFrames frames;
    {
        // At the end of this block the gate waits for its own job and not for the decodes, so
        // those may still be running when the lookups begin.
        CPoolGate gate(m_pool);
        for (int index = 0; index < 3; ++index) {
            cache.LoadFrameAtTime(path, index * 40000, -1, &frames);
            EXPECT_FALSE(frames.color);
        }
    }
    // Every lookup waits for its own decode, and frame 0 goes once the three have decoded.
    cache.GetFrame(path, 2, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(2));
    cache.GetFrame(path, 1, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(1));
    // Asked for last, after the waits for the other two. Frame 0 is the oldest of three with room
    // for two, so it is the one that goes: trimming was put off while the frames were pending, not
    // skipped.
    cache.GetFrame(path, 0, &frames);
    EXPECT_FALSE(frames.color);
}

TEST_F(CVxCafAsyncCacheManagerTest, ClearWaitsForTheDecodesAndClosesTheFiles)
{
    CVxCafAsyncCacheManager cache(&m_pool, 16);
    const CVxString path = VxWriteTestCafFile("async-clear.caf", VxTestCafPictureAnimation(4));
    SVxCafFrames frames;
    cache.LoadFrameAtTime(path, 0, -1, &frames);
    cache.GetFrame(path, 0, &frames);
    ASSERT_TRUE(frames.color);
    {
        CPoolGate gate(m_pool);
        cache.LoadFrameAtTime(path, 40000, -1, &frames);
        cache.LoadFrameAtTime(path, 80000, -1, &frames);
        // Clear blocks this thread until the two pending decodes are done, so another thread has
        // to open the gate. Opening it beforehand could leave nothing pending when Clear is
        // called.
        std::thread opener([&] { gate.open(); });
        cache.Clear();
        // The thread uses the gate by reference and must have ended before the gate goes out of
        // scope.
        opener.join();
    }
    cache.GetFrame(path, 0, &frames);
    EXPECT_FALSE(frames.color);
    ASSERT_EQ(std::remove(utf8Of(path).c_str()), 0);
    // With its name gone from the disk, the file can no longer be opened. The failure to open
    // shows that Clear let go of the reader it had, and it is logged before the load call returns,
    // as no lookup follows to wait for it.
    const std::string output = debugOutputOf([&] { cache.LoadFrameAtTime(path, 0, -1, &frames); });
    EXPECT_NE(output.find("Failed to get CAF reader for " + utf8Of(path)), std::string::npos) << output;
}

TEST_F(CVxCafAsyncCacheManagerTest, DestructionWaitsForTheDecodesStillPending)
{
    const CVxString path = VxWriteTestCafFile("async-destroy.caf", VxTestCafPictureAnimation(6));
    CPoolGate gate(m_pool);
    // Held by a pointer so that the test picks the moment of destruction, while the gate is closed
    // and six decodes are queued.
    auto cache = std::make_unique<CVxCafAsyncCacheManager>(&m_pool, 16);
    SVxCafFrames frames;
    for (int index = 0; index < 6; ++index)
        cache->LoadFrameAtTime(path, index * 40000, -1, &frames);
    std::thread opener([&] { gate.open(); });
    // No expectation follows: the test passes if destruction returns and nothing touches the cache
    // afterwards.
    cache.reset();
    opener.join();
}

TEST_F(CVxCafAsyncCacheManagerTest, ThreadsShareOneCache)
{
    // Three workers instead of the fixture's one, so that decodes overlap. The pool is declared
    // before the cache and so outlives it.
    CVxThreadPool pool(3, "CafCacheStress");
    // Three files of 8 frames make 24 against a limit of 6, which keeps trimming busy during the
    // whole run.
    CVxCafAsyncCacheManager cache(&pool, 6);
    std::vector<CVxString> paths;
    for (int file = 0; file < 3; ++file)
        paths.push_back(
            VxWriteTestCafFile("async-shared-" + std::to_string(file) + ".caf", VxTestCafPictureAnimation(8)));
    std::vector<std::thread> users;
    // One counter per thread, so the threads need no lock for it; they are read after the joins.
    std::vector<int> wrongFrames(4, 0);
    for (int user = 0; user < 4; ++user) {
        // The user number is captured by value because the loop changes it while the threads run.
        users.emplace_back([&, user] {
            SVxCafFrames frames;
            for (int step = 0; step < 60; ++step) {
                const CVxString& path = paths[std::size_t((user + step) % 3)];
                // The users walk the files and frames at different offsets: user 1 at step 4 takes
                // file 5 % 3 = 2 and frame 7 % 8 = 7.
                const std::uint32_t index = std::uint32_t((user * 3 + step) % 8);
                cache.LoadFrameAtTime(path, std::int64_t(index) * 40000, -1, &frames);
                cache.GetFrame(path, index, &frames);
                // An empty result is accepted, since another thread may trim or clear the frame
                // between the load and the lookup. A frame with the wrong picture is what counts
                // as an error.
                if (frames.color && VxRedOfCafFrames(frames) != VxTestCafRed(int(index)))
                    ++wrongFrames[std::size_t(user)];
                // User 0 clears the cache twice in its 60 steps, at 24 and at 49, while the others
                // keep loading.
                if (step % 25 == 24 && user == 0)
                    cache.Clear();
            }
        });
    }
    for (std::thread& user : users)
        user.join();
    EXPECT_EQ(wrongFrames, std::vector<int>(4, 0));
}
