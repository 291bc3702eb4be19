#include "CEnvironmentGuard.h"
#include "CVxBaseEffectContext.h"
#include "CVxEngineTimelineBuilder.h"
#include "EngineTestFixture.h"
#include "IVxAudioSamples.h"
#include "IVxAudioSamplesAllocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using ::testing::ElementsAre;

using CVxStreamingEngineTest = EngineTest;

std::string threadOf(
    const std::vector<SEngineJournalEntry>& entries, const std::string& component, const std::string& what)
{
    for (const SEngineJournalEntry& entry : entries) {
        if (entry.component == component && entry.what == what)
            return entry.thread;
    }
    return "(none)";
}

TEST_F(CVxStreamingEngineTest, StartsEachComponentOnItsNamedThreadWithItsGpuContextThere)
{
    makeEngine(0);
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "audio source 1001", "video processor 1000" }).size() == 2; }));
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "video source 1000" }).empty(); }));
    const auto entries = journal->entries();
    EXPECT_EQ(threadOf(entries, "video source", "1000"), "Video Source Thread");
    EXPECT_EQ(threadOf(entries, "video source", "gpu here"), "Video Source Thread");
    EXPECT_EQ(threadOf(entries, "video processor", "1000"), "Video Processor Thread");
    EXPECT_EQ(threadOf(entries, "audio source", "1001"), "Audio Source Thread");
    EXPECT_EQ(engine->videoSource()->objectName().toStdString(), "video source");
    EXPECT_EQ(engine->videoProcessor()->objectName().toStdString(), "video processor");
    EXPECT_EQ(engine->audioSource()->objectName().toStdString(), "audio source");
    EXPECT_EQ(engine->output()->objectName().toStdString(), "Output Thread");
    EXPECT_EQ(engine->fileWriter(), nullptr);
    EXPECT_EQ(engine->getState(), 0);
    EXPECT_EQ(engine->videoCredit(), 6);
    EXPECT_EQ(engine->pipelineDepth(), 6);
    EXPECT_EQ(engine->audioCredit(), 14);
    EXPECT_FALSE(engine->interruption()->isInterruptionRequested());
    EXPECT_GT(engine->gpuInfo().sizeLimit, 0);
    EXPECT_FALSE(engine->gpuInfo().identification.isEmpty());
    EXPECT_NE(engine->audioSamplesAllocator(), nullptr);

    // The frame synchroniser's parameters go once.
    auto synchronizer = engine->takeSynchronizerContextParams();
    ASSERT_NE(synchronizer, nullptr);
    EXPECT_NE(synchronizer->glContext, nullptr);
    EXPECT_EQ(engine->takeSynchronizerContextParams(), nullptr);
}

TEST_F(CVxStreamingEngineTest, DestructionReclaimsEachComponentInOrderThenShutsTheOutputDown)
{
    makeEngine(0);
    ASSERT_TRUE(engine->PrepareFileWriter());
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "file writer 1000" }).empty(); }));
    journal->clear();
    engine.reset();
    EXPECT_THAT(journal->lines({ "video source reclaim", "video processor reclaim", "audio source reclaim",
                    "output shut down", "file writer reclaim" }),
        ElementsAre("video source reclaim 4", "video processor reclaim 4", "audio source reclaim 4", "output shut down",
            "file writer reclaim 4"));
}

TEST_F(CVxStreamingEngineTest, TheFileWriterIsMadeOnceOnItsOwnThread)
{
    makeEngine(0);
    ASSERT_TRUE(engine->PrepareFileWriter());
    ASSERT_TRUE(engine->PrepareFileWriter());
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "file writer 1000" }).empty(); }));
    EXPECT_EQ(journal->lines({ "factory file writer" }).size(), 1u);
    EXPECT_EQ(threadOf(journal->entries(), "file writer", "1000"), "File Writer Thread");
    EXPECT_EQ(engine->fileWriter()->objectName().toStdString(), "File writer");
}

TEST_F(CVxStreamingEngineTest, TheRegistryKeepsTheFirstTimelineOfAnId)
{
    makeEngine(0);
    registerTimeline(3, 10 * kSecond);
    CVxEngineTimelineBuilder shorter(resolution, { 25, 1 }, 0, 44100, 2, nullptr, 0);
    const std::uint32_t track = shorter.addVideoTrack(nullptr);
    ASSERT_TRUE(shorter.addVideoClip(track, CVxString::fromLatin1("v.mp4"), 0, kSecond, 0, kSecond, false, nullptr, 0));
    EXPECT_TRUE(engine->registerTimeline(&shorter, 3));
    EXPECT_EQ(engine->timelineById(3)->duration(), 10 * kSecond);
    EXPECT_EQ(engine->timelineById(3)->id(), 3);
    EXPECT_FALSE(engine->registerTimeline(nullptr, 4));
    EXPECT_FALSE(engine->timelineById(4));

    const std::string unknown = debugOutputOf([&] { engine->destroyTimeline(9); });
    EXPECT_NE(unknown.find("Try to destory invalid timeline!"), std::string::npos) << unknown;
    engine->destroyTimeline(3);
    EXPECT_FALSE(engine->timelineById(3));
}

TEST_F(CVxStreamingEngineTest, DestroyingATimelineStopsThePlaybackFirst)
{
    makeEngine(0);
    registerTimeline(3, 10 * kSecond);
    ASSERT_TRUE(engine->playbackTimeline(3, 0, -1, 1, resolution, 0, nullptr, 0));
    engine->destroyTimeline(3);
    EXPECT_EQ(engine->getState(), 0);
    EXPECT_FALSE(engine->timelineById(3));
    EXPECT_THAT(callback.calls(),
        ElementsAre("onStreamingEngineStateChanged 3", "onStreamingEngineStateChanged 0", "onPlaybackStopped 3"));
}

TEST_F(CVxStreamingEngineTest, ReclaimAsksTheComponentsOfTheMaskInOrder)
{
    makeEngine(0);
    engine->reclaimResources(5, 7, false);
    EXPECT_THAT(journal->lines({ "video source reclaim", "audio source reclaim", "video processor reclaim" }),
        ElementsAre("video source reclaim 7", "video processor reclaim 7"));

    journal->clear();
    ASSERT_TRUE(engine->PrepareFileWriter());
    engine->reclaimResources(0xF, 1, false);
    EXPECT_THAT(journal->lines({ "video source reclaim", "audio source reclaim", "video processor reclaim",
                    "file writer reclaim" }),
        ElementsAre(
            "video source reclaim 1", "audio source reclaim 1", "video processor reclaim 1", "file writer reclaim 1"));

    // Asynchronous: posted, not waited for.
    journal->clear();
    engine->reclaimResources(2, 3, true);
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "audio source reclaim 3" }).empty(); }));
}

TEST_F(CVxStreamingEngineTest, AComponentThatDoesNotStopInFiveSecondsIsNamedAndStillAwaited)
{
    makeEngine(0);
    registerTimeline(1, 10 * kSecond);
    ASSERT_TRUE(engine->seekTimeline(1, 0, 1, resolution, 0));
    journal->setStopDelay("audio source", 5300);
    const std::string output = debugOutputOf([&] { engine->stop(0); });
    EXPECT_NE(output.find("Unable to stop streaming component audio source within 5 seconds. System may freeze!"),
        std::string::npos)
        << output;
    // Waited for to the end: the stop came back and later components stopped after it.
    EXPECT_THAT(journal->lines({ "audio source stop", "video processor stop" }),
        ElementsAre("audio source stop 0", "video processor stop 0"));
    EXPECT_EQ(engine->getState(), 0);
}

TEST_F(CVxStreamingEngineTest, PoolSizeComesFromTheEnvironment)
{
    constexpr std::int64_t frame = 8294400;
    struct SPoolCase {
        const char* value;
        std::int64_t poolSize;
        std::int64_t sourceFrames;
    };
    const SPoolCase cases[] = {
        { "165888000", 165888000, 7 }, { "0", 0, 11 }, { "-165888000", 0, 11 }, { "many", 0, 11 },
        { "82944000", 82944000, 11 }, { "3000000000", 3000000000LL, 121 }, // beyond 31 bits
    };
    for (const SPoolCase& row : cases) {
        SCOPED_TRACE(row.value);
        CEnvironmentGuard environment;
        environment.set("VX_ENGINE_POOL_SIZE_IN_BYTE", row.value);
        makeEngine(0);
        EXPECT_EQ(engine->poolSize(), row.poolSize);
        std::int64_t primary = -1;
        std::int64_t secondary = -1;
        engine->getPoolBudget(1, &primary, &secondary);
        EXPECT_EQ(primary, row.sourceFrames * frame);
        EXPECT_EQ(secondary, 0);
        engine.reset();
    }
}

// Tells when it is gone.
class CWatchedEffectContext : public CVxBaseEffectContext {
public:
    explicit CWatchedEffectContext(bool* alive)
        : CVxBaseEffectContext(nullptr)
        , m_alive(alive)
    {
        *m_alive = true;
    }

private:
    ~CWatchedEffectContext() override { *m_alive = false; }

    bool* m_alive;
};

TEST_F(CVxStreamingEngineTest, EffectContextsAreKeptOnceAndReleasedOnTheProcessorsThread)
{
    makeEngine(0);
    bool alive = false;
    IVxEffectContext* context = new CWatchedEffectContext(&alive);
    engine->retainEffectContext(context);
    engine->retainEffectContext(context);
    engine->retainEffectContext(nullptr);
    engine->releaseEffectContext(context);
    engine->releaseEffectContext(nullptr);
    context->Release();
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video processor 1006" }).size() == 1; }));
    EXPECT_TRUE(alive);
    // The engine's one reference goes with it.
    engine.reset();
    EXPECT_FALSE(alive);
}

TEST_F(CVxStreamingEngineTest, WithoutCaptureDevicesTheCaptureTablesAreEmpty)
{
    makeEngine(0x800);
    EXPECT_EQ(engine->lastCaptureDeviceIndex(), 0);
    EXPECT_EQ(engine->capturePreviewResolution(0), nullptr);
    EXPECT_EQ(engine->capturePreviewResolution(-1), nullptr);
    EXPECT_EQ(engine->capturePreviewSettings(0), nullptr);
    EXPECT_EQ(engine->captureDeviceIndex(), 0);
}

TEST_F(CVxStreamingEngineTest, ReleasedAudioSamplesReachTheCallbackOnTheGuiThread)
{
    makeEngine(0);
    registerTimeline(5, 10 * kSecond);
    ASSERT_TRUE(engine->playbackTimeline(5, 0, -1, 1, resolution, 0, nullptr, 0));
    IVxAudioSamples* samples = nullptr;
    ASSERT_EQ(engine->audioSamplesAllocator()->Allocate(1, 44100, 1024, 2, &samples), VxResultSuccess);
    std::thread player([&] { engine->onAudioSamplesPlayed(samples); });
    player.join();
    samples->Release();
    ASSERT_TRUE(pumpUntil([&] {
        const auto calls = callback.calls();
        return std::find(calls.begin(), calls.end(), "onAudioSamplesPlayed 5 samples") != calls.end();
    }));
    EXPECT_TRUE(callback.allOnGuiThread());
}

} // namespace
