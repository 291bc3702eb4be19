#include "VideoSourceTesting.h"

#include "CafTesting.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class CVxStreamingVideoSourcePlaybackTest : public VideoSourceTest {
protected:
    // One clip on a timeline of its own length, played through.
    std::map<std::int64_t, int> playOneClip(std::int64_t seqOut, std::int64_t trimIn, std::int64_t trimOut,
        std::int32_t wrapMode, const std::map<std::string, CVxVariant>& attributes = {})
    {
        registerClips(1, { { testVideo(), 0, seqOut, trimIn, trimOut, wrapMode } }).front()->attributes = attributes;
        playAndWait(1, 0, -1, std::size_t(seqOut / kFrame));
        return frameNumbersByTime();
    }
};

TEST_F(CVxStreamingVideoSourcePlaybackTest, EachStreamTimeShowsTheFrameItsClipMapsItTo)
{
    struct SCase {
        const char* name;
        std::int64_t seqOut;
        std::int64_t trimIn;
        std::int64_t trimOut;
        std::int32_t wrapMode;
        std::map<std::string, CVxVariant> attributes;
        std::function<int(int)> expected;
    };
    const SCase cases[] = {
        { "plain", kSecond, 0, kSecond, 0, {}, [](int k) { return k; } },
        { "trimmed", kSecond, 10 * kFrame, 10 * kFrame + kSecond, 0, {}, [](int k) { return k + 10; } },
        { "double speed", kSecond, 0, 2 * kSecond, 0, {}, [](int k) { return 2 * k; } },
        { "half speed", kSecond, 0, kSecond / 2, 0, {}, [](int k) { return k / 2; } },
        // Trim points in descending order play the range backwards.
        { "reversed", kSecond, 10 * kFrame + kSecond, 10 * kFrame, 0, {}, [](int k) { return 34 - k; } },
        { "last frame held", 3 * kSecond, 0, 3 * kSecond, 0, {}, [](int k) { return std::min(k, 49); } },
        { "first frame held", kSecond, 10 * kFrame, 10 * kFrame + kSecond, 1, {}, [](int) { return 10; } },
        { "looped", 3 * kSecond, 0, 3 * kSecond, 2, {}, [](int k) { return k % 50; } },
        { "freeze frame", kSecond, 0, kSecond, 0,
            { { "enable-video-freeze-frame", CVxVariant(true) },
                { "video-freeze-frame-pos", CVxVariant(static_cast<long long>(7 * kFrame)) } },
            [](int) { return 7; } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal = std::make_shared<CEngineJournal>();
        makeSourceEngine();
        const std::map<std::int64_t, int> shown = playOneClip(c.seqOut, c.trimIn, c.trimOut, c.wrapMode, c.attributes);
        ASSERT_EQ(shown.size(), std::size_t(c.seqOut / kFrame));
        for (const auto& [time, number] : shown) {
            ASSERT_EQ(time % kFrame, 0);
            EXPECT_EQ(number, c.expected(int(time / kFrame))) << "at " << time;
        }
        engine.reset();
    }
}

TEST_F(CVxStreamingVideoSourcePlaybackTest, ClipsFollowingEachOtherEachShowTheirOwnFrames)
{
    makeSourceEngine();
    const CVxString first = testVideo();
    const CVxString second = testVideo(25);
    registerClips(1,
        { { first, 0, kSecond, 20 * kFrame, 20 * kFrame + kSecond }, { second, kSecond, 2 * kSecond, 0, kSecond },
            // The first file again, where it left off.
            { first, 2 * kSecond, 3 * kSecond, 20 * kFrame + kSecond, 20 * kFrame + 2 * kSecond } });
    playAndWait(1, 0, -1, 75);

    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    ASSERT_EQ(shown.size(), 75u);
    for (const auto& [time, number] : shown) {
        const int k = int(time / kFrame);
        const int expected = k < 25 ? k + 20 : k < 50 ? k - 25 : k - 50 + 45;
        EXPECT_EQ(number, std::min(expected, 49)) << "at " << time;
    }
    EXPECT_FALSE(logged("Can not complete preload task!"));
}

TEST_F(CVxStreamingVideoSourcePlaybackTest, AnAnimationClipIsReadByTheAnimationReader)
{
    makeSourceEngine();
    const CVxString animation = VxWriteTestCafFile("numbered.caf", VxTestCafStreamsFile({ VxTestCafStreamBytes() }));
    registerClips(1, { { animation, 0, kSecond, 0, kSecond } });
    playAndWait(1, 0, -1, 25);

    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    ASSERT_EQ(shown.size(), 25u);
    for (const auto& [time, number] : shown)
        EXPECT_EQ(number, int(time / kFrame)) << "at " << time;
}

TEST_F(CVxStreamingVideoSourcePlaybackTest, ProductionWaitsForCreditsAndTakesOneFramePerCredit)
{
    makeSourceEngine();
    registerClips(1, { { testVideo(), 0, 2 * kSecond, 0, 2 * kSecond } });
    input().holdCredits(true);
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, kWindow, smallResolution, 0, nullptr, VxPlaybackNoAudio));
    const std::size_t depth = std::size_t(engine->pipelineDepth());
    ASSERT_GT(depth, 0u);
    ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.heldCredits() == int(depth); }));

    input().releaseHeldCredits(2);
    ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.heldCredits() == int(depth); }));
    // The stop is served after every credit event the source had queued.
    engine->stop(0);
    EXPECT_EQ(mainOperationCount(), depth + 2);
    const std::vector<SRecordedOperation> operations = input().operations();
    for (std::size_t i = 0; i < operations.size(); ++i) {
        EXPECT_EQ(operations[i].streamTime, std::int64_t(i) * kFrame);
        EXPECT_EQ(operations[i].streamingNumber, std::int64_t(i));
        EXPECT_FALSE(operations[i].seeking);
        EXPECT_EQ(operations[i].outputId, kWindow);
    }
}

TEST_F(CVxStreamingVideoSourcePlaybackTest, APlaybackHalfASecondBehindTheClockJumpsAheadOfIt)
{
    makeSourceEngine();
    registerClips(1, { { testVideo(), 0, 2 * kSecond, 0, 2 * kSecond } });
    journal->setOutputClock(30 * kFrame);
    // From the clock on the playback keeps ahead of it: nothing more is dropped.
    playAndWait(1, 0, -1, 50 - 32);

    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.begin()->first, 32 * kFrame);
    EXPECT_EQ(shown.size(), std::size_t(50 - 32));
    // The reader restarts near the target, from the key frame before it at worst, and catches up
    // from there: never a frame of a later time, never one backwards.
    EXPECT_GE(shown.begin()->second, 24);
    int previous = 0;
    for (const auto& [time, number] : shown) {
        EXPECT_LE(number, int(time / kFrame)) << "at " << time;
        EXPECT_GE(number, previous) << "at " << time;
        previous = number;
    }
    EXPECT_TRUE(logged("Drop Frame, jump from:0 to:1280000"));
    // The frames skipped never reach the window: the application hears how late the video ran.
    pump();
    const std::vector<std::string> calls = callback.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onPlaybackDelayed 1 1200 1"), 1);
}

TEST_F(CVxStreamingVideoSourcePlaybackTest, NoJumpWithoutAnOutputStageOrWhenTheRequestForbidsDropping)
{
    for (const std::int32_t flags : { std::int32_t(VxPlaybackNoOutputStage), std::int32_t(VxPlaybackOutputMode1) }) {
        journal = std::make_shared<CEngineJournal>();
        makeSourceEngine();
        registerClips(1, { { testVideo(), 0, kSecond, 0, kSecond } });
        journal->setOutputClock(20 * kFrame);
        playAndWait(1, 0, -1, 25, flags);
        EXPECT_EQ(frameNumbersByTime().begin()->first, 0) << flags;
        engine.reset();
    }
}

TEST_F(CVxStreamingVideoSourcePlaybackTest, AnHevcClipPlaysInSoftwareWithoutAnOpenFailure)
{
    makeSourceEngine();
    registerClips(1, { { testVideo(25, ETestVideoCodec::Hevc), 0, kSecond, 0, kSecond } });
    playAndWait(1, 0, -1, 25);

    for (const auto& [time, number] : frameNumbersByTime())
        EXPECT_EQ(number, int(time / kFrame));
    // A report would have been posted before the frames.
    pump();
    for (const std::string& call : callback.calls())
        EXPECT_EQ(call.find("onMediaFileOpenFailed"), std::string::npos) << call;
}

TEST_F(CVxStreamingVideoSourcePlaybackTest, AMissingFileIsReportedAndThePlaybackGoesOn)
{
    makeSourceEngine();
    const std::int64_t boundary = 12 * kFrame;
    registerClips(1,
        { { CVxString::fromLatin1("/nonexistent/missing.mp4"), 0, boundary, 0, boundary },
            { testVideo(), boundary, kSecond, 0, kSecond - boundary } });
    playAndWait(1, 0, -1, 25);

    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    EXPECT_EQ(shown.at(0), -1);
    EXPECT_EQ(shown.at(boundary - kFrame), -1);
    EXPECT_EQ(shown.at(boundary), 0);
    EXPECT_EQ(shown.at(kSecond - kFrame), 12);
    EXPECT_TRUE(waitForOpenFailure("missing.mp4"));
}

TEST_F(CVxStreamingVideoSourcePlaybackTest, AnOutputThatFallsBehindMakesTheSourceSkipPastTheDelay)
{
    struct SCase {
        const char* name;
        std::int64_t outputTime;
        std::int64_t delay;
        // The time of the frame produced next; -1 for the one the source was at.
        std::int64_t next;
    };
    const SCase cases[] = {
        // The frames in flight cover the delay already.
        { "covered", 0, 2 * kFrame, -1 },
        { "behind", 0, 15 * kFrame, 16 * kFrame },
        // Past the end: the frame before the last one.
        { "beyond the end", 45 * kFrame, 10 * kFrame, 49 * kFrame },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal = std::make_shared<CEngineJournal>();
        makeSourceEngine(CVxStreamingEngine::VxEngineReportLateFrames);
        registerClips(1, { { testVideo(), 0, 2 * kSecond, 0, 2 * kSecond } });
        input().holdCredits(true);
        ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, kWindow, smallResolution, 0, nullptr, VxPlaybackNoAudio));
        const int depth = engine->pipelineDepth();
        ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.heldCredits() == depth; }));

        engine->onVideoDelay(c.delay / 1000, c.outputTime);
        input().releaseHeldCredits(1);
        ASSERT_TRUE(input().waitUntil(
            [&](const CRecordedVideoInput& in) { return in.operations().size() > std::size_t(depth); }));
        EXPECT_EQ(input().operations()[std::size_t(depth)].streamTime, c.next < 0 ? depth * kFrame : c.next);
        EXPECT_EQ(logged("currentTime is less then output time!!"), c.outputTime >= depth * kFrame);
        engine.reset();
    }
}

} // namespace
