#include "CVxStreamingEngineStateManager.h"
#include "EngineTestFixture.h"
#include "IVxWebReaderInterrupt.h"
#include "VxEngineMainThreadEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

// Notes the web reader interrupt and the engine's interruption flag in the journal, in stop order.
class CRecordingWebInterrupt : public IVxWebReaderInterrupt {
public:
    CRecordingWebInterrupt(CEngineJournal& journal, CVxStreamingEngine& engine)
        : m_journal(journal)
        , m_engine(engine)
    {
    }
    void setInterruptMode(bool interrupt) override
    {
        m_journal.record("web",
            std::string(interrupt ? "interrupt" : "resume") + " raised "
                + (m_engine.interruption()->isInterruptionRequested() ? "1" : "0"));
    }

private:
    CEngineJournal& m_journal;
    CVxStreamingEngine& m_engine;
};

class StateManagerTest : public EngineTest {
protected:
    void start(std::uint32_t flags, bool audioDevice = true)
    {
        makeEngine(flags, audioDevice);
        registerTimeline(1, 10 * kSecond);
        registerTimeline(2, 4 * kSecond, 3840, 2160);
        // The start-up events are not what the tests look at.
        ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1000" }).size() == 1; }));
        ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "audio source 1001" }).size() == 1; }));
        ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video processor 1000" }).size() == 1; }));
        journal->clear();
        callback.clear();
    }
    // The component events in order, once every component has handled what was posted to it.
    std::vector<std::string> settledLines(const std::vector<std::string>& prefixes = {})
    {
        // A reclaim of a kind of its own behind everything posted so far marks each queue's end.
        const std::string marker = " reclaim " + std::to_string(++m_settleMarker);
        engine->reclaimResources(0xF, m_settleMarker, true);
        const std::size_t expected = engine->fileWriter() ? 4 : 3;
        const auto isMarker = [](const std::string& line) { return line.find(" reclaim 1") != std::string::npos; };
        EXPECT_TRUE(pumpUntil([&] {
            std::size_t arrived = 0;
            for (const std::string& line : journal->lines())
                arrived += line.find(marker) != std::string::npos;
            return arrived == expected;
        }));
        std::vector<std::string> lines;
        for (const std::string& line : journal->lines(prefixes)) {
            if (!isMarker(line))
                lines.push_back(line);
        }
        return lines;
    }
    // Lets what was posted so far arrive, then forgets it.
    void settle()
    {
        settledLines();
        journal->clear();
        callback.clear();
    }
    // An engine with asynchronous stops, playing, whose video source takes a while to stop.
    void playWithSlowStops()
    {
        start(0x20);
        ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 1, resolution, 0, nullptr, 0));
        settle();
        journal->setStopDelay("video source", 300);
    }
    std::string logOf(const std::function<void()>& call) { return debugOutputOf(call); }

private:
    std::int32_t m_settleMarker = 1000;
};

TEST_F(StateManagerTest, RefusesInvalidRequestsWithTheirMessage)
{
    start(0);
    struct SRefusal {
        const char* name;
        std::function<bool()> call;
        const char* message;
    };
    CVxSettingsMap settings;
    const SVxRational rate { 25, 1 };
    const std::vector<SRefusal> refusals = {
        { "playback without video and audio",
            [&] { return engine->playbackTimeline(1, 0, -1, 1, resolution, 0, nullptr, 0x18000); },
            "You can't disable video and audio when playback time line!" },
        { "playback of an unknown timeline",
            [&] { return engine->playbackTimeline(7, 0, -1, 1, resolution, 0, nullptr, 0); }, "Invalid timeline id=7" },
        { "playback from the duration",
            [&] { return engine->playbackTimeline(1, 10 * kSecond, -1, 1, resolution, 0, nullptr, 0); },
            "start time out of bound!" },
        { "playback from before 0", [&] { return engine->playbackTimeline(1, -1, -1, 1, resolution, 0, nullptr, 0); },
            "start time out of bound!" },
        { "playback ending at its start",
            [&] { return engine->playbackTimeline(1, kSecond, kSecond, 1, resolution, 0, nullptr, 0); },
            "end time is less than or equal to start time!" },
        { "seek past the duration", [&] { return engine->seekTimeline(1, 10 * kSecond + 1, 1, resolution, 0); },
            "timestamp out of bound!" },
        { "seek before 0", [&] { return engine->seekTimeline(1, -1, 1, resolution, 0); }, "timestamp out of bound!" },
        { "seek of an unknown timeline", [&] { return engine->seekTimeline(8, 0, 1, resolution, 0); },
            "Invalid timeline id=8" },
        { "compile without a path",
            [&] { return engine->compileTimeline(1, 0, kSecond, CVxString(), resolution, rate, &settings, 0); },
            "Empty AV file path!" },
        { "compile of an unknown timeline",
            [&] {
                return engine->compileTimeline(
                    9, 0, kSecond, CVxString::fromLatin1("/tmp/o.mp4"), resolution, rate, &settings, 0);
            },
            "Invalid timeline id=9" },
        { "compile from the duration",
            [&] {
                // 11 s aligns back to 10.98 s, still beyond the end.
                return engine->compileTimeline(
                    1, 11 * kSecond, 12 * kSecond, CVxString::fromLatin1("/tmp/o.mp4"), resolution, rate, &settings, 0);
            },
            "start time out of bound!" },
        { "compile ending before its aligned start",
            [&] {
                // 1000 µs aligns down to 0; an end of 0 is not after it.
                return engine->compileTimeline(
                    1, 1000, 0, CVxString::fromLatin1("/tmp/o.mp4"), resolution, rate, &settings, 0);
            },
            "end time is less than or equal to start time!" },
    };
    for (const SRefusal& refusal : refusals) {
        bool result = true;
        const std::string output = logOf([&] { result = refusal.call(); });
        EXPECT_FALSE(result) << refusal.name;
        EXPECT_NE(output.find(refusal.message), std::string::npos) << refusal.name << ": " << output;
    }
    EXPECT_EQ(engine->getState(), 0);
    EXPECT_THAT(callback.calls(), IsEmpty());
    EXPECT_THAT(settledLines({ "video source", "audio source", "video processor", "output" }), IsEmpty());
}

TEST_F(StateManagerTest, AudioOnlyPlaybackNeedsAnOutputDevice)
{
    start(0, false);
    const std::string output
        = logOf([&] { EXPECT_FALSE(engine->playbackTimeline(1, 0, -1, 1, resolution, 0, nullptr, 0x8000)); });
    EXPECT_NE(output.find("Can't playback time line when audio output device is null!"), std::string::npos) << output;
    // With video the playback goes on, without its audio source.
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 1, resolution, 0, nullptr, 0));
    EXPECT_THAT(settledLines({ "audio source" }), IsEmpty());
}

TEST_F(StateManagerTest, PlaybackStartsTheOutputAndTheSources)
{
    start(0);
    ASSERT_TRUE(engine->playbackTimeline(1, 2 * kSecond, -1, 4, resolution, 0, nullptr, 0x10));
    EXPECT_EQ(engine->getState(), 3);
    EXPECT_EQ(engine->currentTimelineId(), 1);
    EXPECT_EQ(engine->currentOutputId(), 4);
    EXPECT_EQ(engine->timelineById(1)->currentPosition(), 2 * kSecond);
    EXPECT_EQ(engine->videoCredit(), 6);
    // The end defaults to the duration.
    EXPECT_THAT(settledLines(),
        UnorderedElementsAre("output start 2000000 mode 1", "video processor 1002",
            "video source 1011 2000000..10000000 flags 16", "audio source 1002 2000000..10000000 flags 16"));
    EXPECT_THAT(callback.calls(), ElementsAre("onStreamingEngineStateChanged 3"));
}

TEST_F(StateManagerTest, PlaybackFlagsLeaveOutPartsOfThePipeline)
{
    start(0);
    struct SFlagsCase {
        std::int32_t flags;
        std::int64_t end;
        std::vector<std::string> lines;
    };
    const std::vector<SFlagsCase> cases = {
        { 0x1, 3 * kSecond,
            { "video processor 1002", "video source 1011 0..3000000 flags 1",
                "audio source 1002 0..3000000 flags 1" } },
        { 0x4000, 20 * kSecond,
            { "output start 0 mode 2", "video processor 1002", "video source 1011 0..10000000 flags 16384",
                "audio source 1002 0..10000000 flags 16384" } },
        { 0x8000, -1, { "output start 0 mode 0 without video", "audio source 1002 0..10000000 flags 32768" } },
        { 0x10000 | 0x10 | 0x4000, -1,
            { "output start 0 mode 3 without audio", "video processor 1002",
                "video source 1011 0..10000000 flags 81936" } },
    };
    for (const SFlagsCase& row : cases) {
        SCOPED_TRACE(row.flags);
        ASSERT_TRUE(engine->playbackTimeline(1, 0, row.end, 1, resolution, 0, nullptr, row.flags));
        EXPECT_THAT(settledLines({ "output start", "video source 1011", "audio source 1002", "video processor 1002" }),
            UnorderedElementsAreArray(row.lines));
        engine->stop(0);
        journal->clear();
    }
}

TEST_F(StateManagerTest, PlaybackWhilePlayingStopsTheOldOneWithoutAnIntermediateState)
{
    start(0);
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 1, resolution, 0, nullptr, 0));
    settle();
    ASSERT_TRUE(engine->playbackTimeline(2, 0, -1, 1, resolution, 0, nullptr, 0x8));
    EXPECT_EQ(engine->currentTimelineId(), 2);
    EXPECT_EQ(engine->videoCredit(), 2); // low latency
    EXPECT_THAT(callback.calls(), ElementsAre("onPlaybackStopped 1", "onStreamingEngineStateChanged 3"));
    const std::vector<std::string> lines = settledLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 4),
        ElementsAre("video source stop 0", "audio source stop 0", "video processor stop 0", "output stop"));
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 4, lines.end()),
        UnorderedElementsAre("output start 0 mode 0", "video processor 1002", "video source 1011 0..4000000 flags 8",
            "audio source 1002 0..4000000 flags 8"));
}

TEST_F(StateManagerTest, ASeekStartsSeekingAndASeekWhileSeekingGoesStraightToTheSource)
{
    start(0);
    // The very end is a valid seek target.
    ASSERT_TRUE(engine->seekTimeline(2, 4 * kSecond, 3, resolution, 5));
    EXPECT_EQ(engine->getState(), 4);
    EXPECT_EQ(engine->videoCredit(), 4); // 3840 by 2160
    ASSERT_TRUE(engine->seekTimeline(2, kSecond, 3, resolution, 6));
    EXPECT_EQ(engine->timelineById(2)->currentPosition(), kSecond);
    EXPECT_THAT(settledLines({ "video source" }),
        ElementsAre("video source seek 2 4000000 window 3 flags 5", "video source seek 2 1000000 window 3 flags 6"));
    EXPECT_THAT(settledLines({ "video processor" }),
        UnorderedElementsAre(
            "video processor 1002", "video processor compile mode off", "video processor compile mode off"));
    EXPECT_THAT(callback.calls(), ElementsAre("onStreamingEngineStateChanged 4"));
    // A stopped seek reports no playback stop.
    engine->stop(0);
    EXPECT_THAT(callback.calls(), ElementsAre("onStreamingEngineStateChanged 4", "onStreamingEngineStateChanged 0"));
}

TEST_F(StateManagerTest, ACompileStartsAtAWholeAudioFrame)
{
    start(0);
    CVxSettingsMap settings;
    ASSERT_TRUE(engine->compileTimeline(1, 1500000, 20 * kSecond, CVxString::fromLatin1("/tmp/out.mp4"), resolution,
        { 30, 1 }, &settings, 0x100 | 0x10000));
    EXPECT_EQ(engine->getState(), 5);
    EXPECT_EQ(engine->videoCredit(), 3);
    // 1.5 s is sample 66150; 64 frames of 1024 samples end at 65536, which is 1486077 µs.
    EXPECT_THAT(settledLines(),
        UnorderedElementsAre("factory file writer", "file writer 1000", "video processor compile mode on",
            "file writer start /tmp/out.mp4 1486077..10000000 audio 44100 flags 65792", "video processor 1002",
            "video source 1011 1486077..10000000 flags 20576", "audio source 1002 1486077..10000000 flags 20576"));
}

TEST_F(StateManagerTest, ACompileWithoutSourcesStartsOnlyTheWriter)
{
    start(0);
    CVxSettingsMap settings;
    ASSERT_TRUE(engine->compileTimeline(
        2, 0, kSecond, CVxString::fromLatin1("/tmp/out.mp4"), resolution, { 30, 1 }, &settings, 0x20000 | 0x4000));
    EXPECT_EQ(engine->videoCredit(), 1);
    EXPECT_THAT(settledLines({ "video source", "audio source", "video processor 1002", "file writer start" }),
        ElementsAre("file writer start /tmp/out.mp4 0..1000000 audio 44100 flags 147456"));
}

TEST_F(StateManagerTest, StopsComponentsInOrderAndInterruptsReadsWhenAsked)
{
    start(0x20000);
    CRecordingWebInterrupt web(*journal, *engine);
    engine->setWebReaderInterrupt(&web);
    ASSERT_TRUE(engine->PrepareFileWriter());
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 1, resolution, 0, nullptr, 0));
    settle();
    engine->stop(0);
    // The engine flag adds the interrupting stop.
    EXPECT_THAT(journal->lines({ "web", "video source stop", "audio source stop", "video processor stop", "output stop",
                    "file writer stop" }),
        ElementsAre("web interrupt raised 0", "video source stop 4", "audio source stop 4", "web resume raised 1",
            "video processor stop 4", "output stop", "file writer stop 4"));
    EXPECT_FALSE(engine->interruption()->isInterruptionRequested());
    EXPECT_EQ(engine->frameInterval(), 0);

    // The context's stop says never to add it.
    ASSERT_TRUE(engine->seekTimeline(1, 0, 1, resolution, 0));
    settle();
    engine->stop(8);
    EXPECT_THAT(journal->lines({ "web", "video source stop" }),
        ElementsAre("web interrupt raised 0", "video source stop 8", "web resume raised 0"));
    engine->setWebReaderInterrupt(nullptr);
}

TEST_F(StateManagerTest, AnAsyncStopRunsOnTheStopperAndNotifiesWhenDone)
{
    start(0x20);
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 1, resolution, 0, nullptr, 0));
    engine->stop(2);
    EXPECT_TRUE(engine->stateManager()->isAsyncStopping());
    ASSERT_TRUE(pumpUntil([&] { return engine->getState() == 0; }));
    EXPECT_FALSE(engine->stateManager()->isAsyncStopping());
    EXPECT_THAT(callback.calls(),
        ElementsAre("onStreamingEngineStateChanged 3", "onStreamingEngineStateChanged 0", "onPlaybackStopped 1"));
    const auto entries = journal->entries();
    const auto stop = std::find_if(entries.begin(), entries.end(),
        [](const SEngineJournalEntry& entry) { return entry.component == "output" && entry.what == "stop"; });
    ASSERT_NE(stop, entries.end());
    EXPECT_EQ(stop->thread, "Stopper");
    // Without the engine flag the same stop runs at once.
    engine.reset();
    start(0);
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 1, resolution, 0, nullptr, 0));
    engine->stop(2);
    EXPECT_EQ(engine->getState(), 0);
}

TEST_F(StateManagerTest, RequestsDuringAnAsyncStopLeaveOnlyTheLastPending)
{
    playWithSlowStops();
    // Playing, so each request waits for an asynchronous stop.
    ASSERT_TRUE(engine->playbackTimeline(1, kSecond, -1, 1, resolution, 0, nullptr, 0));
    ASSERT_TRUE(engine->seekTimeline(1, 2 * kSecond, 1, resolution, 0));
    ASSERT_TRUE(engine->playbackTimeline(1, 3 * kSecond, -1, 1, resolution, 0, nullptr, 0));
    ASSERT_TRUE(pumpUntil([&] { return !engine->stateManager()->isAsyncStopping(); }));
    EXPECT_EQ(engine->getState(), 3);
    EXPECT_THAT(settledLines({ "video source 1011", "video source seek", "video source stop" }),
        ElementsAre("video source stop 0", "video source 1011 3000000..10000000 flags 0"));
}

TEST_F(StateManagerTest, AStopWhileASeekWaitsRunsTheSeekThenStopsAgain)
{
    playWithSlowStops();
    ASSERT_TRUE(engine->seekTimeline(1, 2 * kSecond, 1, resolution, 0));
    engine->stop(2 | 8);
    ASSERT_TRUE(pumpUntil([&] { return !engine->stateManager()->isAsyncStopping() && engine->getState() == 0; }));
    EXPECT_THAT(settledLines({ "video source seek", "video source stop" }),
        ElementsAre("video source stop 0", "video source seek 1 2000000 window 1 flags 0", "video source stop 10"));
    EXPECT_THAT(callback.calls(),
        ElementsAre("onPlaybackStopped 1", "onStreamingEngineStateChanged 4", "onStreamingEngineStateChanged 0"));
}

TEST_F(StateManagerTest, ASyncStopWaitsForTheAsyncOneAndEndsTheSeekThatWaited)
{
    playWithSlowStops();
    ASSERT_TRUE(engine->seekTimeline(1, 2 * kSecond, 1, resolution, 0));
    EXPECT_TRUE(engine->stateManager()->isAsyncStopping());
    engine->stop(0);
    EXPECT_FALSE(engine->stateManager()->isAsyncStopping());
    EXPECT_EQ(engine->getState(), 0);
    EXPECT_THAT(settledLines({ "video source seek", "video source stop" }),
        ElementsAre("video source stop 0", "video source seek 1 2000000 window 1 flags 0", "video source stop 0"));
}

TEST_F(StateManagerTest, ASyncStopThatAnAsyncOneFinishesStillReportsTheStop)
{
    playWithSlowStops();
    // A playback waits behind the asynchronous stop; the synchronous stop drops it and waits.
    ASSERT_TRUE(engine->playbackTimeline(1, kSecond, -1, 1, resolution, 0, nullptr, 0));
    engine->stop(0);
    EXPECT_EQ(engine->getState(), 0);
    EXPECT_THAT(callback.calls(), ElementsAre("onStreamingEngineStateChanged 0", "onPlaybackStopped 1"));
    EXPECT_THAT(settledLines({ "video source 1011" }), IsEmpty());
}

TEST_F(StateManagerTest, PreloadingStartsThePipelineOnlyWhenTheProcessorIsDone)
{
    start(0);
    ASSERT_TRUE(engine->playbackTimeline(1, kSecond, 5 * kSecond, 2, resolution, 1, nullptr, 0));
    EXPECT_EQ(engine->getState(), 3);
    EXPECT_THAT(settledLines(), ElementsAre("video processor 1001"));
    SVxPlaybackStartInfo info;
    info.timelineId = 1;
    info.start = kSecond;
    info.end = 5 * kSecond;
    info.liveWindowId = 2;
    engine->postEvent(new CVxPlaybackPreloadingCompletionEvent(info));
    ASSERT_TRUE(pumpUntil([&] { return callback.calls().size() == 2; }));
    EXPECT_THAT(callback.calls(), ElementsAre("onStreamingEngineStateChanged 3", "onPlaybackPreloadingCompleted 1"));
    EXPECT_THAT(settledLines(),
        UnorderedElementsAre("video processor 1001", "output start 1000000 mode 0", "video processor 1002",
            "video source 1011 1000000..5000000 flags 0", "audio source 1002 1000000..5000000 flags 0"));
}

TEST_F(StateManagerTest, PreloadCompletionsThatNoLongerFitStartNothing)
{
    start(0);
    SVxPlaybackStartInfo info;
    info.timelineId = 1;
    info.liveWindowId = 2;
    struct SStale {
        const char* name;
        std::int32_t timelineId;
        std::int32_t liveWindowId;
        bool playing;
        const char* message;
    };
    const SStale cases[] = {
        { "not playing", 1, 2, false, "Invalid streaming engine state for preload completion notification!" },
        { "another timeline", 2, 2, true, "Playback information mismatch for preload completion notification!" },
        { "another window", 1, 3, true, "Playback information mismatch for preload completion notification!" },
    };
    for (const SStale& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.playing) {
            ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 2, resolution, 1, nullptr, 0));
        }
        callback.clear();
        journal->clear();
        info.timelineId = row.timelineId;
        info.liveWindowId = row.liveWindowId;
        engine->postEvent(new CVxPlaybackPreloadingCompletionEvent(info));
        const std::string output = logOf([&] { engine->processEvents(VxEventEnginePreloadCompleted); });
        EXPECT_NE(output.find(row.message), std::string::npos) << output;
        EXPECT_THAT(callback.calls(), IsEmpty());
        EXPECT_THAT(settledLines({ "output start", "video source 1011" }), IsEmpty());
        engine->stop(0);
    }
}

TEST_F(StateManagerTest, APreloadCompletionLeftBehindByAStopStillReportsButStartsNothing)
{
    start(0);
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 2, resolution, 1, nullptr, 0));
    SVxPlaybackStartInfo info;
    info.timelineId = 1;
    info.liveWindowId = 2;
    // Queued when the stop comes: the stop delivers it while the playback is still current.
    engine->postEvent(new CVxPlaybackPreloadingCompletionEvent(info));
    engine->stop(0);
    EXPECT_THAT(callback.calls(),
        ElementsAre("onStreamingEngineStateChanged 3", "onPlaybackPreloadingCompleted 1",
            "onStreamingEngineStateChanged 0", "onPlaybackStopped 1"));
    EXPECT_THAT(settledLines({ "output start", "video source 1011" }), IsEmpty());
}

} // namespace
