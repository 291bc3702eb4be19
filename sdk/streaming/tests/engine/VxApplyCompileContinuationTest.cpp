#include "VxApplyCompileContinuation.h"
#include "CTemporaryFolder.h"
#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "SVxCompileBreakpointInfo.h"
#include "SVxVideoResolution.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr std::int64_t kContinuationSecond = 1000000;

TEST(ResumableOutputPathTest, AudioAndGifOutputsAreNotResumable)
{
    const struct {
        const char* path;
        bool resumable;
    } cases[] = {
        { "", false },
        { "/v/a.mp3", false },
        { "/v/a.MP3", false },
        { "/v/a.Gif", false },
        { "/v/a.mp4", true },
        { "/v/a.gif.mov", true },
        { "/v/noext", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(VxIsResumableOutputPath(CVxString(c.path)), c.resumable);
    }
}

// A 10-second compile of a 1280x720, 25 fps timeline at 48000 Hz stereo, and the side record that
// an interrupted run of the same compile leaves behind.
struct CContinuationCompile {
    CTemporaryFolder folder;
    CVxRefPtr<CVxEngineTimeline> timeline;
    SVxVideoResolution resolution { 1280, 720, { 1, 1 }, { 1, 1 }, 8 };
    SVxRational frameRate { 25, 1 };
    CVxString outputPath = folder.pathOf("export.final.mp4");
    CVxSettingsMap settings;
    SVxCompileBreakpointInfo record;

    CContinuationCompile()
    {
        CVxEngineTimelineBuilder builder(resolution, frameRate, 8, 48000, 2, nullptr, 0);
        builder.addVideoTrack(nullptr);
        timeline = CVxEngineTimeline::create(&builder);

        settings[CVxString("enable breakpoint continuation")] = CVxVariant(true);
        settings[CVxString("cache file path")] = CVxVariant(folder.pathOf("cache"));
        record.videoWidth = 1280;
        record.videoHeight = 720;
        record.audioSampleRate = 48000;
        record.audioChannelCount = 2;
        record.audioSampleFormat = timeline->timelineAudioFormat().sampleFormat;
        record.fps = 25.0f;
        record.startTime = 0;
        record.endTime = 10 * kContinuationSecond;
        record.breakpointTime = 4 * kContinuationSecond;
        record.outputFilePath = outputPath;
        record.cacheFileArray = { folder.makeFile("segment0.mp4", "x") };
    }
    // The side file sits in the cache folder under the output's name up to its first dot.
    void writeRecord() const
    {
        folder.makeFolder("cache");
        ASSERT_TRUE(VxWriteCompileBreakpointInfo(folder.pathOf("cache/export.json"), record));
    }
    bool apply(std::int64_t* start, int* flags)
    {
        return VxApplyCompileContinuation(
            timeline.get(), start, 10 * kContinuationSecond, outputPath, resolution, frameRate, &settings, flags);
    }
    bool continuationSetting() const { return settings.at(CVxString("enable breakpoint continuation")).toBool(); }
};

TEST(CompileContinuationTest, MatchingRecordResumesAtItsBreakpoint)
{
    CContinuationCompile t;
    t.writeRecord();
    std::int64_t start = 0;
    int flags = 0;
    ASSERT_TRUE(t.apply(&start, &flags));
    EXPECT_EQ(start, 4 * kContinuationSecond);
    EXPECT_EQ(flags, 0);
    EXPECT_TRUE(t.continuationSetting());
}

TEST(CompileContinuationTest, CompleteOutputKeepsTheStartAndSkipsTheSources)
{
    CContinuationCompile t;
    t.record.breakpointTime = t.record.endTime;
    t.writeRecord();
    std::int64_t start = 0;
    int flags = 0x4000;
    ASSERT_TRUE(t.apply(&start, &flags));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(flags, 0x4000 | VxCompileFlagSourcesNotStarted);
}

TEST(CompileContinuationTest, AnyDifferenceStartsAfresh)
{
    const struct {
        const char* name;
        std::function<void(CContinuationCompile&)> change;
    } cases[] = {
        { "other size", [](CContinuationCompile& t) { t.record.videoWidth = 1920; } },
        { "other rate", [](CContinuationCompile& t) { t.record.audioSampleRate = 44100; } },
        { "other fps", [](CContinuationCompile& t) { t.record.fps = 30.0f; } },
        { "other end", [](CContinuationCompile& t) { t.record.endTime = 9 * kContinuationSecond; } },
        { "other output", [](CContinuationCompile& t) { t.record.outputFilePath = CVxString("/other.mp4"); } },
        { "segment gone",
            [](CContinuationCompile& t) { t.record.cacheFileArray.push_back(t.folder.pathOf("gone.mp4")); } },
        // The writer would otherwise join segments of two codecs.
        { "other codec", [](CContinuationCompile& t) { t.record.codecName = CVxString("hevc"); } },
        { "range within the segment duration",
            [](CContinuationCompile& t) {
                t.settings[CVxString("cache file duration")] = CVxVariant(10 * kContinuationSecond);
            } },
        { "audio output", [](CContinuationCompile& t) { t.outputPath = t.folder.pathOf("export.MP3"); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CContinuationCompile t;
        c.change(t);
        t.writeRecord();
        std::int64_t start = 0;
        int flags = 0;
        ASSERT_TRUE(t.apply(&start, &flags));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(flags, 0);
        EXPECT_FALSE(t.continuationSetting());
    }
}

TEST(CompileContinuationTest, RecordedCodecMatchesTheRequestedEncoder)
{
    CContinuationCompile t;
    t.record.codecName = CVxString("hevc");
    t.writeRecord();
    t.settings[CVxString("video-encoder-name")] = CVxVariant(CVxString("HEVC"));
    std::int64_t start = 0;
    int flags = 0;
    ASSERT_TRUE(t.apply(&start, &flags));
    EXPECT_EQ(start, 4 * kContinuationSecond);
}

TEST(CompileContinuationTest, ShortRangesUseTheMinimumSegmentDuration)
{
    // The last second of the compile is resumable only if the segment duration stayed below it.
    CContinuationCompile t;
    t.record.startTime = 9 * kContinuationSecond;
    t.record.breakpointTime = 9500000;
    t.writeRecord();
    for (const long long duration : { 0LL, 500000LL }) {
        SCOPED_TRACE(duration);
        t.settings[CVxString("cache file duration")] = CVxVariant(duration);
        t.settings[CVxString("enable breakpoint continuation")] = CVxVariant(true);
        std::int64_t start = 9 * kContinuationSecond;
        int flags = 0;
        ASSERT_TRUE(t.apply(&start, &flags));
        EXPECT_EQ(start, 9 * kContinuationSecond);
        EXPECT_FALSE(t.continuationSetting());
    }
}

TEST(CompileContinuationTest, WantedContinuationNeedsTheTimeline)
{
    CContinuationCompile t;
    t.timeline = nullptr;
    std::int64_t start = 0;
    int flags = 0;
    EXPECT_FALSE(t.apply(&start, &flags));

    t.settings.clear();
    EXPECT_TRUE(t.apply(&start, &flags));
    EXPECT_TRUE(t.settings.empty());
}

} // namespace
