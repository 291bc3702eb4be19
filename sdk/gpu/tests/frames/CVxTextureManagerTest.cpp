#include "CVxTextureManager.h"
#include "CVxWakeUpProbe.h"
#include "GpuThreads.h"
#include "QelContextTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr std::uint64_t kFullHdRgba = 1920ull * 1080 * 4;

// Watches a texture of the pool for its end.
class CWatchedTexture {
public:
    explicit CWatchedTexture(const CVxRefPtr<CQelTexture>& texture)
    {
        static_cast<CRecordingTexture*>(texture.get())->destroyed = &m_destroyed;
    }
    bool destroyed() const { return m_destroyed; }

private:
    std::atomic<bool> m_destroyed { false };
};

class CVxTextureManagerTest : public QelContextTest {
protected:
    void TearDown() override
    {
        if (manager)
            manager->Shutdown();
        manager.reset();
        QelContextTest::TearDown();
    }
    void MakeManager(std::uint64_t limit, std::uint32_t flags = VxTextureManagerThreadBound)
    {
        manager = std::make_unique<CVxTextureManager>(limit, flags);
    }
    CVxRefPtr<CQelTexture> Alloc(std::uint32_t width = 1920, std::uint32_t height = 1080, std::int32_t format = 0)
    {
        return manager->AllocTexture(format, width, height);
    }
    // A fence that has not signalled, attached to the texture; the test keeps a reference.
    CVxRefPtr<CRecordingSyncObject> AttachFence(CQelTexture* texture)
    {
        auto* fence = new CRecordingSyncObject(context.get());
        fence->addRef();
        texture->AttachSyncObject(fence);
        return CVxRefPtr<CRecordingSyncObject>(fence);
    }

    std::unique_ptr<CVxTextureManager> manager;
};

} // namespace

TEST(CVxTextureManagerPoolSizeTest, RowsArePaddedToEightBytes)
{
    struct SCase {
        std::int32_t format;
        std::uint32_t width;
        std::uint32_t height;
        std::uint64_t size;
    };
    const SCase cases[] = {
        { QelFormatRGBA8, 1920, 1080, kFullHdRgba },
        { QelFormatRGBA8, 1, 3, 24 },
        { QelFormatR8, 9, 2, 32 },
        { QelFormatRGBA16F, 3, 1, 24 },
        { QelFormatRGBA32F, 1, 1, 16 },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CVxTextureManager::PoolSizeOf(c.format, c.width, c.height), c.size) << c.format << " " << c.width;
}

TEST_F(CVxTextureManagerTest, AReleasedTextureComesBackForItsKeyOnly)
{
    MakeManager(64 * kFullHdRgba);
    EXPECT_FALSE(Alloc(0, 1080));
    EXPECT_FALSE(Alloc(1920, 0));

    CVxRefPtr<CQelTexture> first = Alloc();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetFormat(), QelFormatRGBA8);
    EXPECT_EQ(first->GetSize().width, 1920);
    EXPECT_EQ(first->GetSize().height, 1080);
    EXPECT_EQ(first->GetSampleCount(), 1);
    // The context offers compute shaders: image load and store as well.
    EXPECT_EQ(first->GetUsage(), 49u);
    CQelTexture* const raw = first.get();
    manager->ReleaseTexture(std::move(first));

    const CVxRefPtr<CQelTexture> otherFormat = Alloc(1920, 1080, QelFormatRGBA16F);
    const CVxRefPtr<CQelTexture> otherSize = Alloc(1280, 720);
    EXPECT_NE(otherFormat.get(), raw);
    EXPECT_NE(otherSize.get(), raw);
    EXPECT_EQ(Alloc().get(), raw);
}

TEST_F(CVxTextureManagerTest, WithoutComputeShadersTexturesAreRenderTargetsOnly)
{
    context->DoneCurrent();
    const std::unique_ptr<CRecordingQelContext> plain = MakeContext({ QelFeatureDesktopGL });
    MakeManager(kFullHdRgba);
    CVxRefPtr<CQelTexture> texture = Alloc();
    EXPECT_EQ(texture->GetUsage(), 1u);
    manager->ReleaseTexture(std::move(texture));
    plain->DoneCurrent();
    // Nothing is made without a current context.
    EXPECT_FALSE(Alloc(64, 64));
    manager->Shutdown();
    manager.reset();
    context->MakeCurrent();
}

TEST_F(CVxTextureManagerTest, AFullPoolDestroysTheOldestFreeTextureForANewKey)
{
    MakeManager(kFullHdRgba);
    CVxRefPtr<CQelTexture> first = Alloc();
    const CWatchedTexture watched(first);
    manager->ReleaseTexture(std::move(first));
    EXPECT_FALSE(watched.destroyed());
    const CVxRefPtr<CQelTexture> second = Alloc(1920, 1080, QelFormatBGRA8);
    ASSERT_TRUE(second);
    EXPECT_TRUE(watched.destroyed());
}

TEST_F(CVxTextureManagerTest, AFullPoolWithEveryTextureInUseWaitsAndGivesUp)
{
    MakeManager(kFullHdRgba);
    const CVxRefPtr<CQelTexture> first = Alloc();
    CVxRefPtr<CQelTexture> second;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(debugOutputOf([&] { second = Alloc(1280, 720); }), "Run out of pool memory!\n");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    EXPECT_FALSE(second);
}

TEST_F(CVxTextureManagerTest, AReleasePostedDuringTheWaitEndsIt)
{
    // The release comes 50 ms into the 400 ms wait. A loaded machine may hold the releaser until the
    // wait gave up, or the waiter until its budget ran out after the wake-up: a round that gave up
    // while the machine was that slow shows nothing and runs again.
    using Clock = std::chrono::steady_clock;
    constexpr auto kReleaseAfter = std::chrono::milliseconds(50);
    constexpr double kStallMs = 100;
    constexpr int kRounds = 20;
    for (const bool sameKey : { true, false }) {
        SCOPED_TRACE(sameKey);
        bool shown = false;
        for (int round = 0; round < kRounds && !shown; ++round) {
            const CVxWakeUpProbe probe;
            MakeManager(kFullHdRgba);
            CVxRefPtr<CQelTexture> first = Alloc();
            CQelTexture* const raw = first.get();
            const CWatchedTexture watched(first);
            double releaserLateMs = 0;
            std::thread releaser([&] {
                const Clock::time_point due = Clock::now() + kReleaseAfter;
                std::this_thread::sleep_until(due);
                manager->ReleaseTexture(std::move(first));
                releaserLateMs = std::chrono::duration<double, std::milli>(Clock::now() - due).count();
            });
            const CVxRefPtr<CQelTexture> next = sameKey ? Alloc() : Alloc(1280, 720);
            releaser.join();
            shown = next || std::max(releaserLateMs, probe.longestMs()) < kStallMs;
            if (shown) {
                EXPECT_TRUE(next);
                // The address of a destroyed texture may come back, so only the same key compares it.
                EXPECT_EQ(watched.destroyed(), !sameKey);
                if (next && sameKey) {
                    EXPECT_EQ(next.get(), raw);
                }
            }
            // The pool goes before the texture's watcher: a release that came after the wait is
            // taken back, and its texture destroyed, only here.
            manager->ReleaseTexture(next);
            manager->Shutdown();
            manager.reset();
        }
        EXPECT_TRUE(shown) << "the machine stalled in every round";
    }
}

TEST_F(CVxTextureManagerTest, AFreeTextureStillReadByTheGpuIsPassedOver)
{
    MakeManager(64 * kFullHdRgba);
    CVxRefPtr<CQelTexture> older = Alloc();
    CVxRefPtr<CQelTexture> newer = Alloc();
    CQelTexture* const newerRaw = newer.get();
    const CVxRefPtr<CRecordingSyncObject> fence = AttachFence(older.get());
    manager->ReleaseTexture(std::move(older));
    manager->ReleaseTexture(std::move(newer));
    EXPECT_EQ(Alloc().get(), newerRaw);
    EXPECT_FALSE(fence->signalled);
}

TEST_F(CVxTextureManagerTest, WhenNoFreeTextureIsReadyAndNoNewOneFitsTheOldestIsWaitedFor)
{
    MakeManager(kFullHdRgba);
    CVxRefPtr<CQelTexture> only = Alloc();
    CQelTexture* const raw = only.get();
    const CVxRefPtr<CRecordingSyncObject> fence = AttachFence(only.get());
    manager->ReleaseTexture(std::move(only));
    const CVxRefPtr<CQelTexture> again = Alloc();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(fence->signalled);
    EXPECT_FALSE(again->HasSyncObject());
}

TEST_F(CVxTextureManagerTest, ReleasesFromOtherThreadsArriveWithTheNextAllocation)
{
    MakeManager(64 * kFullHdRgba);
    CVxRefPtr<CQelTexture> texture = Alloc();
    CQelTexture* const raw = texture.get();
    RunOnSdkThread([&] { manager->ReleaseTexture(std::move(texture)); });
    EXPECT_EQ(Alloc().get(), raw);
}

TEST_F(CVxTextureManagerTest, ABoundManagerRefusesWorkFromOtherThreads)
{
    MakeManager(kFullHdRgba);
    std::string output;
    RunOnSdkThread([&] {
        output = debugOutputOf([&] {
            EXPECT_FALSE(Alloc());
            manager->Cleanup();
            manager->Shutdown();
            manager->PrintDebugInfo();
        });
    });
    EXPECT_EQ(output,
        "You can only allocate texture in the texture manager's thread!\n"
        "You can only cleanup in texture manager's thread!\n"
        "You can only shutdown in texture manager's thread!\n"
        "You can only print debug information in texture manager's thread!\n");
    EXPECT_TRUE(Alloc());
}

TEST_F(CVxTextureManagerTest, AnUnboundManagerTakesReleasesAtOnceButPrintsOnlyOnItsThread)
{
    MakeManager(kFullHdRgba, 0);
    CVxRefPtr<CQelTexture> texture = Alloc();
    CQelTexture* const raw = texture.get();
    std::string output;
    RunOnSdkThread([&] {
        manager->ReleaseTexture(std::move(texture));
        output = debugOutputOf([&] { manager->PrintDebugInfo(); });
    });
    EXPECT_EQ(output, "You can only print debug information in texture manager's thread!\n");
    EXPECT_EQ(debugOutputOf([&] { manager->PrintDebugInfo(); }),
        "Total texture num: 1; Free texture num 1; Free texture group num:1\n");
    const CVxRefPtr<CQelTexture> again = Alloc();
    EXPECT_EQ(again.get(), raw);
    // A full pool waits the same on any thread.
    RunOnSdkThread([&] { output = debugOutputOf([&] { EXPECT_FALSE(Alloc(640, 480)); }); });
    EXPECT_EQ(output, "Run out of pool memory!\n");
    manager->ReleaseTexture(again);
}

TEST_F(CVxTextureManagerTest, CleanupDestroysTheFreeTexturesAndCountsTheRest)
{
    MakeManager(64 * kFullHdRgba);
    CVxRefPtr<CQelTexture> freed = Alloc();
    const CWatchedTexture watched(freed);
    const CVxRefPtr<CQelTexture> held = Alloc(640, 480);
    manager->ReleaseTexture(std::move(freed));
    EXPECT_EQ(debugOutputOf([&] { manager->Cleanup(); }), "1 textures remain in the texture manager after clean up.\n");
    EXPECT_TRUE(watched.destroyed());
    // Nothing is free any more.
    EXPECT_EQ(debugOutputOf([&] { manager->Cleanup(); }), "");
    manager->ReleaseTexture(held);
}

TEST_F(CVxTextureManagerTest, ShutdownLeavesATextureInUseAliveAndTakesNothingBack)
{
    MakeManager(64 * kFullHdRgba);
    CVxRefPtr<CQelTexture> held = Alloc();
    const CWatchedTexture watched(held);
    manager->ReleaseTexture(Alloc(640, 480));
    EXPECT_EQ(debugOutputOf([&] { manager->Shutdown(); }),
        "Some textures have not been released yet while shutting down its owner texture manager!\n"
        "1 textures remain in the texture manager after clean up.\n");
    EXPECT_EQ(debugOutputOf([&] { manager->Shutdown(); }), "");
    EXPECT_FALSE(Alloc());
    manager->ReleaseTexture(std::move(held));
    EXPECT_FALSE(watched.destroyed());
    EXPECT_EQ(debugOutputOf([&] { manager->PrintDebugInfo(); }),
        "Total texture num: 1; Free texture num 0; Free texture group num:0\n");
    manager.reset();
    EXPECT_TRUE(watched.destroyed());
}

TEST_F(CVxTextureManagerTest, AManagerThatWasNotShutDownSaysSo)
{
    MakeManager(kFullHdRgba);
    EXPECT_EQ(debugOutputOf([&] { manager.reset(); }), "Texture manager has not been shutdown!\n");
}
