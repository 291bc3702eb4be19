#include "VxApplyCompileContinuation.h"
#include "CTemporaryFolder.h"
#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "SVxCompileBreakpointInfo.h"
#include "SVxVideoResolution.h"
#include "VxCompileTimelineDigest_p.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <filesystem>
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

CVxRefPtr<CVxEngineTimeline> makeTimeline(const char* clipPath)
{
    CVxEngineTimelineBuilder builder({ 1280, 720, { 1, 1 }, { 1, 1 }, 8 }, { 25, 1 }, 8, 48000, 2, nullptr, 0);
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    builder.addVideoClip(
        track, CVxString(clipPath), 0, 10 * kContinuationSecond, 0, 10 * kContinuationSecond, false, nullptr, 0);
    return CVxEngineTimeline::create(&builder);
}

// A 10-second compile of a 1280x720, 25 fps timeline at 48000 Hz stereo, and the side record that
// an interrupted run of the same compile leaves behind, with one finished segment.
struct CContinuationCompile {
    CTemporaryFolder folder;
    CVxRefPtr<CVxEngineTimeline> timeline = makeTimeline("clip.mp4");
    SVxVideoResolution resolution { 1280, 720, { 1, 1 }, { 1, 1 }, 8 };
    SVxRational frameRate { 25, 1 };
    CVxString outputPath = folder.pathOf("export.final.mp4");
    CVxSettingsMap settings;
    SVxCompileBreakpointInfo record;

    CContinuationCompile()
    {
        settings[CVxString("enable breakpoint continuation")] = CVxVariant(true);
        settings[CVxString("cache file path")] = CVxVariant(folder.pathOf("cache"));
        settings[CVxString("cache file duration")] = CVxVariant(1000000LL);
        record.videoWidth = 1280;
        record.videoHeight = 720;
        record.audioSampleRate = 48000;
        record.audioChannelCount = 2;
        record.audioSampleFormat = timeline->timelineAudioFormat().sampleFormat;
        record.fps = 25.0f;
        record.startTime = 0;
        record.endTime = 10 * kContinuationSecond;
        record.breakpointTime = 4 * kContinuationSecond;
        record.codecName = CVxString("avc");
        record.outputFilePath = outputPath;
        record.timelineDigest = VxCompileTimelineDigest(*timeline);
        folder.makeFolder("cache");
        STestVideoSpec segment;
        segment.frameCount = 5;
        segment.withAudio = true;
        EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf("cache/17.mp4"), segment));
        record.cacheFileArray = { folder.pathOf("cache/17.mp4") };
    }
    // The side file sits in the cache folder under the output's name up to its first dot.
    CVxString sidePath() const { return folder.pathOf("cache/export.json"); }
    void writeRecord() const { ASSERT_TRUE(VxWriteCompileBreakpointInfo(sidePath(), record)); }
    bool apply(std::int64_t* start, int* flags, std::int64_t end = 10 * kContinuationSecond)
    {
        return VxApplyCompileContinuation(
            timeline.get(), start, end, outputPath, resolution, frameRate, &settings, flags);
    }
    bool continuationSetting() const { return settings.at(CVxString("enable breakpoint continuation")).toBool(); }
    SVxCompileBreakpointInfo readRecord() const
    {
        SVxCompileBreakpointInfo read;
        EXPECT_TRUE(VxReadCompileBreakpointInfo(sidePath(), &read));
        return read;
    }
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
    EXPECT_EQ(t.readRecord().cacheFileArray, t.record.cacheFileArray);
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

TEST(CompileContinuationTest, ARecordOfAnotherCompileIsReplacedByAFreshOne)
{
    const struct {
        const char* name;
        std::function<void(CContinuationCompile&)> change;
    } cases[] = {
        { "no record",
            [](CContinuationCompile& t) { std::filesystem::remove(t.folder.bytesOf("cache/export.json")); } },
        { "other size", [](CContinuationCompile& t) { t.record.videoWidth = 1920; } },
        { "other rate", [](CContinuationCompile& t) { t.record.audioSampleRate = 44100; } },
        { "other fps", [](CContinuationCompile& t) { t.record.fps = 30.0f; } },
        { "other end", [](CContinuationCompile& t) { t.record.endTime = 9 * kContinuationSecond; } },
        { "other start", [](CContinuationCompile& t) { t.record.startTime = kContinuationSecond; } },
        { "other output", [](CContinuationCompile& t) { t.record.outputFilePath = CVxString("/other.mp4"); } },
        { "other timeline",
            [](CContinuationCompile& t) {
                t.record.timelineDigest = VxCompileTimelineDigest(*makeTimeline("b.mp4"));
            } },
        { "record without a timeline", [](CContinuationCompile& t) { t.record.timelineDigest = CVxString(); } },
        // The writer would otherwise join segments of two codecs.
        { "other codec", [](CContinuationCompile& t) { t.record.codecName = CVxString("hevc"); } },
        { "breakpoint before the start",
            [](CContinuationCompile& t) {
                t.record.startTime = 2 * kContinuationSecond;
                t.record.breakpointTime = kContinuationSecond;
            } },
        { "segment gone",
            [](CContinuationCompile& t) { t.record.cacheFileArray.push_back(t.folder.pathOf("cache/18.mp4")); } },
        { "breakpoint without segments", [](CContinuationCompile& t) { t.record.cacheFileArray.clear(); } },
        { "segment without its trailer",
            [](CContinuationCompile& t) {
                const std::string path = t.folder.bytesOf("cache/17.mp4");
                std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
            } },
        { "segment outside the cache folder",
            [](CContinuationCompile& t) {
                std::filesystem::rename(t.folder.bytesOf("cache/17.mp4"), t.folder.bytesOf("17.mp4"));
                t.record.cacheFileArray = { t.folder.pathOf("17.mp4") };
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CContinuationCompile t;
        t.writeRecord();
        c.change(t);
        if (std::filesystem::exists(t.folder.bytesOf("cache/export.json")))
            t.writeRecord();
        std::int64_t start = 0;
        int flags = 0;
        ASSERT_TRUE(t.apply(&start, &flags));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(flags, 0);
        EXPECT_TRUE(t.continuationSetting());
        // The writer finds a record of nothing written yet, which it fills from the start.
        const SVxCompileBreakpointInfo fresh = t.readRecord();
        EXPECT_EQ(fresh.startTime, 0);
        EXPECT_EQ(fresh.breakpointTime, 0);
        EXPECT_EQ(fresh.endTime, 10 * kContinuationSecond);
        EXPECT_EQ(fresh.videoWidth, 1280);
        EXPECT_EQ(fresh.audioSampleRate, 48000);
        EXPECT_EQ(fresh.fps, 25.0f);
        EXPECT_EQ(fresh.outputFilePath, t.outputPath);
        EXPECT_EQ(fresh.timelineDigest, VxCompileTimelineDigest(*t.timeline));
        EXPECT_TRUE(fresh.codecName.isEmpty());
        EXPECT_TRUE(fresh.cacheFileArray.empty());
    }
}

TEST(CompileContinuationTest, TheRecordHoldsTheRangeTheCompileRunsWith)
{
    // The compile starts at the audio frame before the start asked for and ends with the timeline.
    CContinuationCompile t;
    std::int64_t start = 1000000 + 5000;
    int flags = 0;
    ASSERT_TRUE(t.apply(&start, &flags, 60 * kContinuationSecond));
    const SVxCompileBreakpointInfo fresh = t.readRecord();
    EXPECT_EQ(fresh.startTime, 1002667); // sample 48128 at 48000 Hz
    EXPECT_EQ(fresh.endTime, 10 * kContinuationSecond);

    // So that the same request resumes from it.
    SVxCompileBreakpointInfo interrupted = fresh;
    interrupted.breakpointTime = 3040000;
    interrupted.cacheFileArray = t.record.cacheFileArray;
    ASSERT_TRUE(VxWriteCompileBreakpointInfo(t.sidePath(), interrupted));
    start = 1000000 + 5000;
    ASSERT_TRUE(t.apply(&start, &flags, 60 * kContinuationSecond));
    EXPECT_EQ(start, 3040000);
}

TEST(CompileContinuationTest, RecordedCodecMatchesTheRequestedEncoder)
{
    const struct {
        const char* encoder;
        const char* codec;
    } cases[] = { { "HEVC", "hevc" }, { "mpeg2", "mpeg2video" }, { "", "avc" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoder);
        CContinuationCompile t;
        t.record.codecName = CVxString(c.codec);
        t.writeRecord();
        t.settings[CVxString("video-encoder-name")] = CVxVariant(CVxString(c.encoder));
        std::int64_t start = 0;
        int flags = 0;
        ASSERT_TRUE(t.apply(&start, &flags));
        EXPECT_EQ(start, 4 * kContinuationSecond);
    }
}

TEST(CompileContinuationTest, CompilesThatCannotResumeWriteNoSegments)
{
    const struct {
        const char* name;
        std::function<void(CContinuationCompile&)> change;
    } cases[] = {
        { "range within the segment duration",
            [](CContinuationCompile& t) {
                t.settings[CVxString("cache file duration")] = CVxVariant(10 * kContinuationSecond);
            } },
        { "range within the default segment duration",
            [](CContinuationCompile& t) { t.settings.erase(CVxString("cache file duration")); } },
        { "audio output", [](CContinuationCompile& t) { t.outputPath = t.folder.pathOf("export.MP3"); } },
        { "no cache folder", [](CContinuationCompile& t) { t.settings[CVxString("cache file path")] = CVxVariant(); } },
        // Content at a web address may change under the same address.
        { "a timeline whose digest tells nothing",
            [](CContinuationCompile& t) { t.timeline = makeTimeline("https://media.example/clip.mp4"); } },
        { "cache folder under a file",
            [](CContinuationCompile& t) {
                t.settings[CVxString("cache file path")]
                    = CVxVariant(t.folder.makeFile("plain", "x") + CVxLatin1String("/cache"));
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CContinuationCompile t;
        t.writeRecord();
        c.change(t);
        std::int64_t start = 0;
        int flags = 0;
        ASSERT_TRUE(t.apply(&start, &flags));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(flags, 0);
        EXPECT_FALSE(t.continuationSetting());
        // The record of the earlier run stays for a compile that can go on from it.
        EXPECT_EQ(t.readRecord().breakpointTime, 4 * kContinuationSecond);
    }
}

TEST(CompileContinuationTest, ACompileWhoseRecordCannotBeWrittenWritesNoSegments)
{
    CContinuationCompile t;
    // A folder where the side file would go: the writer could record no segment.
    t.folder.makeFolder("cache/export.json");
    std::int64_t start = 0;
    int flags = 0;
    ASSERT_TRUE(t.apply(&start, &flags));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(flags, 0);
    EXPECT_FALSE(t.continuationSetting());
}

TEST(CompileContinuationTest, ShortRangesUseTheMinimumSegmentDuration)
{
    // A compile of less than a second (from the audio frame at sample 432128 on) would be resumable
    // only if the segment duration were not raised to a second.
    CContinuationCompile t;
    for (const long long duration : { 0LL, 500000LL }) {
        SCOPED_TRACE(duration);
        t.settings[CVxString("cache file duration")] = CVxVariant(duration);
        t.settings[CVxString("enable breakpoint continuation")] = CVxVariant(true);
        std::int64_t start = 9002667;
        int flags = 0;
        ASSERT_TRUE(t.apply(&start, &flags));
        EXPECT_EQ(start, 9002667);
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
