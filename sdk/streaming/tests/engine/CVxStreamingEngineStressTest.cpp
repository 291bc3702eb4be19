#include "CVxElapsedTimer.h"
#include "CVxStreamingEngineStateManager.h"
#include "EngineTestFixture.h"
#include "VxEngineMainThreadEvents.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class EngineStressTest : public EngineTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    // One random request or stop; the components answer on their own threads meanwhile.
    void randomStep(std::mt19937& random, CVxPlaybackTimeMap* timeMap)
    {
        const std::int32_t timelineId = 1 + static_cast<std::int32_t>(random() % 2);
        const std::int64_t time = static_cast<std::int64_t>(random() % (5 * kSecond));
        CVxSettingsMap settings;
        switch (random() % 8) {
        case 0:
        case 1: {
            const std::int32_t flags[] = { 0, 0x1, 0x8, 0x8000, 0x10000, 0x4010 };
            engine->playbackTimeline(timelineId, time, -1, 1, resolution, static_cast<std::int32_t>(random() % 2),
                timeMap, flags[random() % 6]);
            return;
        }
        case 2:
        case 3:
            engine->seekTimeline(timelineId, time, 1, resolution, 0);
            return;
        case 4:
            engine->compileTimeline(timelineId, time, time + kSecond, CVxString::fromLatin1("/tmp/stress.mp4"),
                resolution, { 25, 1 }, &settings, (random() % 2) ? 0x20000 : 0);
            return;
        case 5:
            engine->stop(static_cast<std::int32_t>(random() % 2) * 2 | 8);
            return;
        case 6: {
            // A preloading playback that the processor finishes, maybe after the request changed.
            SVxPlaybackStartInfo info;
            info.timelineId = timelineId;
            info.liveWindowId = 1;
            engine->postEvent(new CVxPlaybackPreloadingCompletionEvent(info));
            return;
        }
        default:
            pump();
            return;
        }
    }
};

TEST_P(EngineStressTest, RandomRequestsAllEndStoppedAndReleased)
{
    const std::uint32_t seed = GetParam();
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    makeEngine(seed % 2 ? 0x20 | 0x20000 : 0);
    registerTimeline(1, 6 * kSecond);
    registerTimeline(2, 6 * kSecond, 3840, 2160, 48000);
    journal->setStopDelay("video processor", 2);
    const CVxRefPtr<CVxPlaybackTimeMap> timeMap(new CVxPlaybackTimeMap({ { 0, 6 * kSecond, 0, 0, 6 * kSecond } }));

    CVxElapsedTimer timer;
    timer.start();
    int steps = 0;
    while (timer.elapsed() < 1500) {
        randomStep(random, timeMap.get());
        ++steps;
    }
    engine->stop(0);
    ASSERT_TRUE(pumpUntil([&] { return !engine->stateManager()->isAsyncStopping(); }));
    pump();

    EXPECT_GT(steps, 10);
    EXPECT_EQ(engine->getState(), 0);
    EXPECT_FALSE(engine->stateManager()->isStopping());
    EXPECT_EQ(engine->videoCredit(), 6);
    EXPECT_EQ(engine->audioCredit(), 14);
    EXPECT_EQ(engine->currentTimelineId(), 0);
    const std::vector<std::string> calls = callback.calls();
    std::string lastState;
    for (const std::string& call : calls) {
        if (call.rfind("onStreamingEngineStateChanged", 0) == 0)
            lastState = call;
    }
    if (!lastState.empty()) {
        EXPECT_EQ(lastState, "onStreamingEngineStateChanged 0");
    }
    EXPECT_TRUE(callback.allOnGuiThread());

    // Every request that held the time map is gone with the engine.
    engine.reset();
    EXPECT_TRUE(timeMap->hasOneHolder());
}

INSTANTIATE_TEST_SUITE_P(Seeds, EngineStressTest, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
