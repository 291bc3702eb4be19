#include "CafTesting.h"
#include "ScriptedVideoReaders.h"
#include "VideoSourceTesting.h"

#include "VxGetAVFileInfo.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sstream>
#include <thread>

namespace {

// The settings of the readers the preloader opened (it alone gives a preload time) for the file.
std::vector<std::map<std::string, std::string>> preloadedSettings(const CReaderScript& script, const CVxString& path)
{
    std::vector<std::map<std::string, std::string>> found;
    for (const auto& [created, settings] : script.created()) {
        if (created == path.toStdString() && settings.count("preload-time"))
            found.push_back(settings);
    }
    return found;
}

std::size_t readersMadeFor(const CReaderScript& script, const CVxString& path)
{
    std::size_t count = 0;
    for (const auto& created : script.created())
        count += created.first == path.toStdString() ? 1 : 0;
    return count;
}

class CVxStreamingVideoSourcePreloaderTest : public VideoSourceTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        makeSourceEngine();
    }

    // Two clips, one second each, of two files.
    void registerTwoFiles(const CVxString& first, const CVxString& second)
    {
        registerClips(1, { { first, 0, kSecond, 0, kSecond }, { second, kSecond, 2 * kSecond, 0, kSecond } });
    }

    // Starts the playback and lets it run until it holds every credit.
    void startHeld(std::int32_t flags)
    {
        input().holdCredits(true);
        ASSERT_TRUE(
            engine->playbackTimeline(1, 0, -1, kWindow, smallResolution, 0, nullptr, flags | VxPlaybackNoAudio));
        ASSERT_TRUE(input().waitUntil(
            [&](const CRecordedVideoInput& in) { return in.heldCredits() == engine->pipelineDepth(); }));
    }

    // The readers' record of a test that installs them; made again for each engine, which goes first.
    std::unique_ptr<CReaderScript> script;
    // A new engine whose video source reads software clips through the readers of a new script.
    void makeScriptedEngine()
    {
        journal = std::make_shared<CEngineJournal>();
        makeSourceEngine();
        script = std::make_unique<CReaderScript>();
        VxInstallScriptedReaders(*engine, script.get());
    }

    void releaseAndFinish(std::size_t frames)
    {
        input().holdCredits(false);
        input().releaseHeldCredits(engine->pipelineDepth());
        ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.frames().size() >= frames; }));
    }

    // What a play of a file's second, then after an empty gap its next half second, came to.
    struct SGapPlay {
        std::size_t readersMade = 0;
        // After the play: readers of the file the pools still hold.
        int openAfter = 0;
    };
    // With a clock, the output's clock is put there once playback holds its credits, early in the
    // first clip, so that the source drops the frames up to it and its preloader plans anew.
    void playAcrossGap(std::int64_t gap, std::int64_t clock, SGapPlay* play)
    {
        makeScriptedEngine();
        const CVxString file = testVideo();
        const std::int64_t again = kSecond + gap;
        registerClips(1,
            { { file, 0, kSecond, 0, kSecond }, { file, again, again + kSecond / 2, kSecond, kSecond + kSecond / 2 } });
        startHeld(0);
        if (clock > 0)
            journal->setOutputClock(clock);
        input().holdCredits(false);
        input().releaseHeldCredits(engine->pipelineDepth());
        ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) {
            return in.frames().back().streamTime >= again + kSecond / 2 - kFrame;
        }));
        if (clock > 0) {
            const std::map<std::int64_t, int> shown = frameNumbersByTime();
            ASSERT_LT(std::distance(shown.begin(), shown.lower_bound(clock)), clock / kFrame) << "nothing was dropped";
        }
        engine->stop(0);
        play->readersMade = readersMadeFor(*script, file);
        play->openAfter = openCount(file);
        engine.reset();
    }
};

TEST_F(CVxStreamingVideoSourcePreloaderTest, TheNextClipsReaderIsOpenedAheadAndHandedToItsClip)
{
    const CVxString first = ownTestVideo("first.mp4");
    const CVxString second = ownTestVideo("second.mp4", 25);
    registerTwoFiles(first, second);
    startHeld(0);
    // Still in the first clip, the second file is open already.
    ASSERT_TRUE(pumpUntil([&] { return isFileOpen(second); }));
    EXPECT_LT(input().operations().back().streamTime, kSecond);

    // Only the preloaded reader can still read it.
    ASSERT_EQ(std::remove(second.toStdString().c_str()), 0);
    releaseAndFinish(50);
    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    for (const auto& [time, number] : shown)
        EXPECT_EQ(number, time < kSecond ? int(time / kFrame) : int(time / kFrame) - 25) << "at " << time;
    EXPECT_FALSE(logged("Can not complete preload task!"));
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, WithoutThePreloaderTheNextFileIsOpenedOnlyWhenItsClipStarts)
{
    const CVxString first = ownTestVideo("first.mp4");
    const CVxString second = ownTestVideo("second.mp4", 25);
    registerTwoFiles(first, second);
    startHeld(kNoPreloader);
    EXPECT_FALSE(isFileOpen(second));

    ASSERT_EQ(std::remove(second.toStdString().c_str()), 0);
    releaseAndFinish(50);
    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    EXPECT_EQ(shown.at(kSecond - kFrame), 24);
    EXPECT_EQ(shown.at(kSecond), -1);
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, AClipThatGoesOnInTheSameFileKeepsItsReader)
{
    const CVxString file = ownTestVideo("same.mp4");
    // Its next second, one second of another file later.
    registerClips(1,
        { { file, 0, kSecond, 0, kSecond }, { testVideo(25), kSecond, 2 * kSecond, 0, kSecond },
            { file, 2 * kSecond, 3 * kSecond, kSecond, 2 * kSecond } });
    startHeld(0);
    ASSERT_TRUE(isFileOpen(file));

    ASSERT_EQ(std::remove(file.toStdString().c_str()), 0);
    releaseAndFinish(75);
    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    for (std::int64_t time = 2 * kSecond; time < 3 * kSecond; time += kFrame)
        EXPECT_EQ(shown.at(time), int(time / kFrame) - 25) << "at " << time;
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, StopAndReclaimAreAnsweredAndReclaimClosesTheIdleReaders)
{
    const CVxString first = ownTestVideo("first.mp4");
    const CVxString second = ownTestVideo("second.mp4", 25);
    registerTwoFiles(first, second);
    startHeld(0);
    ASSERT_TRUE(pumpUntil([&] { return isFileOpen(second); }));

    engine->stop(0);
    // The playing clip's reader stays in its pool; the preloaded one went with the preloader's work.
    EXPECT_TRUE(isFileOpen(first));
    EXPECT_FALSE(isFileOpen(second));
    engine->reclaimResources(CVxStreamingEngine::VxComponentVideoSource, 0x3, false);
    EXPECT_FALSE(isFileOpen(first));
    EXPECT_FALSE(logged("Unable to stop streaming component"));
    EXPECT_FALSE(logged("Unable to reclaim resources for streaming component"));
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, AFastClipsPreloadedReaderIsToldTheTimesItWillBeAskedFor)
{
    for (const std::int32_t flags : { kKeyframeCues, 0 }) {
        SCOPED_TRACE(flags);
        makeScriptedEngine();
        const CVxString first = testVideo();
        const CVxString fast = testVideo(400);
        // The second clip plays eight seconds of its file in one.
        CProbedClipCallback* fastClip
            = registerClips(1, { { first, 0, kSecond, 0, kSecond }, { fast, kSecond, 2 * kSecond, 0, 8 * kSecond } })
                  .back();
        IVxAVFileExtraInfo* index = nullptr;
        ASSERT_TRUE(VxGetAVFileExtraInfo(fast, true, &index));
        fastClip->keyframeIndex.reset(index);
        startHeld(flags);
        releaseAndFinish(50);
        engine->stop(0);

        for (const auto& settings : preloadedSettings(*script, first))
            EXPECT_EQ(settings.count("preload-cue-frame-array"), 0u);
        const auto preloaded = preloadedSettings(*script, fast);
        ASSERT_EQ(preloaded.size(), 1u);
        const auto cues = preloaded.front().find("preload-cue-frame-array");
        if (!(flags & kKeyframeCues)) {
            EXPECT_EQ(cues, preloaded.front().end());
            engine.reset();
            continue;
        }
        ASSERT_NE(cues, preloaded.front().end());
        std::vector<long long> times;
        std::stringstream text(cues->second);
        for (std::string item; std::getline(text, item, '|');)
            times.push_back(std::stoll(item));
        ASSERT_FALSE(times.empty());
        EXPECT_LE(times.size(), 32u);
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << cues->second;
        EXPECT_GT(times.front(), 0);
        EXPECT_LT(times.back(), 8 * kSecond);
        engine.reset();
    }
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, AFileShownAgainWithinASecondAfterItsClipEndsKeepsItsReader)
{
    struct SCase {
        std::int64_t gap;
        std::size_t readers;
    };
    const SCase cases[] = { { 1000000, 1 }, { 1000001, 2 } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.gap);
        makeScriptedEngine();
        const CVxString file = testVideo();
        const std::int64_t again = kSecond + c.gap;
        // The file, another one for the gap, then the file's next second.
        registerClips(1,
            { { file, 0, kSecond, 0, kSecond }, { testVideo(100), kSecond, again, 0, c.gap },
                { file, again, again + kSecond / 2, kSecond, kSecond + kSecond / 2 } });
        playAndWait(1, 0, -1, std::size_t((again + kSecond / 2) / kFrame));
        engine->stop(0);
        EXPECT_EQ(readersMadeFor(*script, file), c.readers);
        engine.reset();
    }
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, ATimelinePlayedOverAndOverKeepsNoMoreReadersThanItsFirstPlays)
{
    const CVxString files[] = { ownTestVideo("a.mp4"), ownTestVideo("b.mp4"), ownTestVideo("c.mp4") };
    registerClips(1,
        { { files[0], 0, kSecond, 0, kSecond }, { files[1], kSecond, 2 * kSecond, 0, kSecond },
            { files[2], 2 * kSecond, 3 * kSecond, 0, kSecond } });
    const auto openReaders = [&] {
        std::vector<int> counts;
        for (const CVxString& file : files)
            counts.push_back(openCount(file));
        return counts;
    };
    // The second and third clips' readers are opened ahead in every play, the first clip's is the
    // one its previous play left.
    constexpr int kPlays = 8;
    std::vector<int> afterSecondPlay;
    for (int play = 1; play <= kPlays; ++play) {
        SCOPED_TRACE(play);
        playAndWait(1, 0, -1, input().frames().size() + 75);
        engine->stop(0);
        if (play == 2)
            afterSecondPlay = openReaders();
    }
    EXPECT_EQ(openReaders(), afterSecondPlay);
    for (int count : afterSecondPlay)
        EXPECT_GE(count, 1);
    EXPECT_FALSE(logged("Can not complete preload task!"));
}

// A late playback jumps while the preloader's worker still opens the next clip's reader, as a slow
// disk or network keeps it: the jump does not wait for it, and that reader, once open, is the one the
// next clip plays with, whether it opens while the gap plays or only once the clip has come, which
// then waits for it instead of opening the file itself.
TEST_F(CVxStreamingVideoSourcePreloaderTest, AJumpDoesNotWaitForAReaderBeingOpenedAndItsClipStillGetsIt)
{
    const struct {
        const char* name;
        // The opening goes on once playback has produced this time.
        std::int64_t releasedAt;
    } cases[] = {
        { "opened while the gap plays", 1500000 },
        { "opened once its clip has come", 2 * kSecond },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeScriptedEngine();
        // Lets the opening go on however the case ends, before the engine stops its preloader.
        const std::unique_ptr<CReaderScript, void (*)(CReaderScript*)> holding(
            script.get(), [](CReaderScript* held) { held->holdPreloadedOpenings(false); });
        script->holdPreloadedOpenings(true);
        const CVxString next = testVideo(25);
        const std::int64_t again = 2 * kSecond + 1;
        registerClips(
            1, { { testVideo(), 0, kSecond, 0, kSecond }, { next, again, again + kSecond / 2, 0, kSecond / 2 } });
        startHeld(0);
        ASSERT_TRUE(pumpUntil([&] { return script->heldOpenings() == 1; }));

        // Into the gap.
        journal->setOutputClock(1200000);
        input().holdCredits(false);
        input().releaseHeldCredits(engine->pipelineDepth());
        ASSERT_TRUE(input().waitUntil(
            [&](const CRecordedVideoInput& in) { return in.operations().back().streamTime >= c.releasedAt; }));
        EXPECT_EQ(script->heldOpenings(), 1);
        script->holdPreloadedOpenings(false);
        ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) {
            return in.frames().back().streamTime >= again + kSecond / 2 - kFrame;
        }));
        engine->stop(0);

        EXPECT_EQ(readersMadeFor(*script, next), 1u);
        // The second clip shows its file from the first frame, the nearest to each time.
        for (const auto& [time, number] : frameNumbersByTime()) {
            if (time >= again)
                EXPECT_EQ(number, int((time - again + kFrame / 2) / kFrame)) << "at " << time;
        }
        engine.reset();
    }
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, AComingClipIsOpenedAheadByTheReaderItsFileNeeds)
{
    struct SCase {
        const char* name;
        CVxString path;
        // Opened ahead through the software factory; an animation has a factory of its own.
        std::size_t softwareReaders;
    };
    const SCase cases[] = {
        // There is no hardware decoder here: the hardware open fails and is tried again in software.
        { "HEVC", testVideo(25, ETestVideoCodec::Hevc), 1 },
        { "animation", VxWriteTestCafFile("NUMBERED.CAF", VxTestCafStreamsFile({ VxTestCafStreamBytes() })), 0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeScriptedEngine();
        registerTwoFiles(testVideo(), c.path);
        playAndWait(1, 0, -1, 50);
        engine->stop(0);

        EXPECT_EQ(preloadedSettings(*script, c.path).size(), c.softwareReaders);
        EXPECT_FALSE(logged("Can not complete preload task!"));
        for (const auto& [time, number] : frameNumbersByTime()) {
            if (time < kSecond)
                continue;
            EXPECT_EQ(number, int(time / kFrame) - 25) << "at " << time;
        }
        engine.reset();
    }
}

} // namespace

// The clip of a file that comes 1,000,000 us after the file's clip ended goes on with its reader,
// one 1,000,001 us after it has a reader of its own opened ahead, which then closes the first clip's:
// every run, also beside a busy thread, and wherever a late playback drops frames to before the
// second clip starts.
TEST_F(CVxStreamingVideoSourcePreloaderTest, AFilesNextClipAcrossAGapReusesItsReaderUpToOneSecondEveryRun)
{
    struct SCase {
        std::int64_t gap;
        std::size_t readers;
    };
    const SCase cases[] = { { 1000000, 1 }, { 1000001, 2 } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.gap);
        for (const bool busy : { false, true }) {
            SCOPED_TRACE(busy ? "beside a busy thread" : "alone");
            std::atomic<bool> done { false };
            std::thread spinner;
            if (busy)
                spinner = std::thread([&] {
                    while (!done.load(std::memory_order_relaxed)) { }
                });
            for (int run = 0; run < 10; ++run) {
                SCOPED_TRACE(run);
                SGapPlay play;
                playAcrossGap(c.gap, 0, &play);
                EXPECT_EQ(play.readersMade, c.readers);
                EXPECT_EQ(play.openAfter, 1);
            }
            done = true;
            if (spinner.joinable())
                spinner.join();
        }
        // The jumps land in the first clip, on its last frame, and in the gap up to its last frame.
        for (std::int64_t clock = 800000; clock <= c.gap + kSecond - 3 * kFrame; clock += kFrame) {
            SCOPED_TRACE("frames dropped up to " + std::to_string(clock));
            SGapPlay play;
            playAcrossGap(c.gap, clock, &play);
            EXPECT_EQ(play.readersMade, c.readers);
        }
    }
}
