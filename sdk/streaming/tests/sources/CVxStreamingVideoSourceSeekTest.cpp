#include "VideoSourceTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CVxStreamingVideoSourceSeekTest : public VideoSourceTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        makeSourceEngine();
        // Forwards over frames 0 to 24, then backwards over 49 down to 25.
        registerClips(1,
            { { testVideo(), 0, kSecond, 0, kSecond }, { testVideo(), kSecond, 2 * kSecond, 2 * kSecond, kSecond } });
    }

    // The frame number the last seek's frame shows.
    int lastSeekFrame() const
    {
        const std::vector<SRecordedSourceFrame> frames = journal->videoInput().frames();
        return frames.empty() ? -2 : frames.back().frameNumber;
    }

    // Seeks until the source holds every credit of the pipeline.
    void exhaustCredits()
    {
        input().holdCredits(true);
        for (int i = 0; i < 32 && engine->videoCredit() > 0; ++i)
            seekAndWait(1, 0);
        ASSERT_EQ(engine->videoCredit(), 0);
    }

    bool hasOperationAt(std::int64_t time) const
    {
        for (const SRecordedOperation& operation : journal->videoInput().operations()) {
            if (operation.streamTime == time)
                return true;
        }
        return false;
    }
};

TEST_F(CVxStreamingVideoSourceSeekTest, ASeekShowsTheFrameOfItsTimeForwardsAndBackwards)
{
    const std::pair<std::int64_t, int> seeks[] = {
        { 0, 0 },
        { 13 * kFrame, 13 },
        { kSecond - kFrame, 24 },
        { 3 * kFrame, 3 },
        { kSecond, 49 },
        // Backwards a time lands a microsecond before a frame's start: within the seek's 10 ms of it.
        { kSecond + 10 * kFrame, 40 },
        { 2 * kSecond - kFrame, 26 },
    };
    for (const auto& [time, number] : seeks) {
        const std::size_t before = input().frames().size();
        seekAndWait(1, time);
        ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.frames().size() > before; }));
        EXPECT_EQ(lastSeekFrame(), number) << "at " << time;
        const SRecordedOperation operation = input().operations().back();
        EXPECT_TRUE(operation.seeking);
        EXPECT_TRUE(operation.main);
        EXPECT_EQ(operation.streamTime, time);
        EXPECT_TRUE(input().frames().back().seeking);
    }
}

TEST_F(CVxStreamingVideoSourceSeekTest, OnlyTheNewestSeekWaitsForACredit)
{
    exhaustCredits();
    for (const std::int64_t time : { 5 * kFrame, 6 * kFrame, 7 * kFrame })
        ASSERT_TRUE(engine->seekTimeline(1, time, kWindow, smallResolution, 0));
    const std::size_t before = input().operations().size();

    input().releaseHeldCredits(1);
    ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.operations().size() > before; }));
    EXPECT_EQ(input().operations().back().streamTime, 7 * kFrame);
    // Every credit back: nothing else was waiting.
    input().holdCredits(false);
    input().releaseHeldCredits(64);
    engine->stop(0);
    EXPECT_EQ(input().operations().size(), before + 1);
    EXPECT_FALSE(hasOperationAt(5 * kFrame));
    EXPECT_FALSE(hasOperationAt(6 * kFrame));
}

TEST_F(CVxStreamingVideoSourceSeekTest, ASeekTheSourceCannotServeGivesItsCreditBack)
{
    // The processor returns a seek's credit after it has recorded the seek.
    const auto creditsSettled
        = [&] { return pumpUntil([&] { return engine->videoCredit() == engine->pipelineDepth(); }); };
    // Straight to the source: the engine refuses such seeks itself.
    seekAndWait(1, 0);
    ASSERT_TRUE(creditsSettled());
    std::int32_t credits = engine->videoCredit();
    const std::size_t before = input().operations().size();
    engine->videoSource()->queueSeekRequest(1, 3 * kSecond, kWindow, smallResolution, 0);
    // A stop still serves the newest seek.
    engine->stop(0);
    EXPECT_EQ(input().operations().size(), before);
    EXPECT_EQ(engine->videoCredit(), credits);

    seekAndWait(1, 0);
    ASSERT_TRUE(creditsSettled());
    credits = engine->videoCredit();
    engine->videoSource()->queueSeekRequest(77, kFrame, kWindow, smallResolution, 0);
    EXPECT_TRUE(pumpUntil([&] { return logged("Invalid timeline id=77") && engine->videoCredit() == credits; }));
    EXPECT_EQ(input().operations().size(), before + 1);
}

TEST_F(CVxStreamingVideoSourceSeekTest, ASeekOfAnUnknownTimelineStillEndsAWaitForPreloading)
{
    // Flag bit 0: the caller waits for the notice that preloading is over.
    std::size_t served = 0;
    for (const std::int32_t flags : { 1, 0 }) {
        SCOPED_TRACE(flags);
        seekAndWait(1, 0);
        callback.clear();
        // The state manager checks the timeline; one that goes away before its seek is served is
        // met only by the source.
        engine->videoSource()->queueSeekRequest(99, 0, kWindow, smallResolution, flags);
        ++served;
        ASSERT_TRUE(pumpUntil([&] {
            const std::vector<std::string> records = collectedRecords();
            return std::size_t(std::count_if(records.begin(), records.end(), [](const std::string& record) {
                return record.find("Invalid timeline id=99") != std::string::npos;
            })) == served;
        }));
        // Events are served in order: once the next seek is rendered, the first one was handled.
        seekAndWait(1, kFrame);
        pump();
        const std::vector<std::string> calls = callback.calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "onPlaybackPreloadingCompleted 0"), flags ? 1 : 0);
        engine->stop(0);
    }
}

} // namespace
