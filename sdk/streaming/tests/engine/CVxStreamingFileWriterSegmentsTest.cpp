#include "../encoding/WriterTesting.h"
#include "FileWriterStageFixture.h"
#include "SVxCompileBreakpointInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAreArray;
using ::testing::StartsWith;

constexpr std::int64_t kMovieEnd = 3200000;
constexpr int kMovieFrames = 80;
// The tone runs on to the end of the buffer of 1024 samples that reaches the movie's end.
constexpr std::size_t kMovieSamples = 138 * 1024;

// Resumable compiles of a 3.2-second timeline in segments of a second.
class CVxStreamingFileWriterSegmentsTest : public FileWriterStageTest {
protected:
    void SetUp() override
    {
        FileWriterStageTest::SetUp();
        makeStageEngine({}, kMovieEnd);
    }
    static CVxSettingsMap resumable(const CVxString& cacheFolder, const CVxSettingsMap& more = {})
    {
        CVxSettingsMap settings = more;
        settings[CVxString("enable breakpoint continuation")] = CVxVariant(true);
        settings[CVxString("cache file path")] = CVxVariant(cacheFolder);
        // Raised to a second.
        settings[CVxString("cache file duration")] = CVxVariant(500000LL);
        return settings;
    }
    bool compileMovie(const CVxSettingsMap& more = {})
    {
        callback.clear();
        journal->clear();
        return compile("movie.mp4", kMovieEnd, resumable(folder.pathOf("cache"), more));
    }
    // The frames and tone from where the engine started the sources up to the end.
    SStageFeed feedFromSourceStart()
    {
        SStageFeed feed;
        feed.startTime = sourceStart();
        feed.frames = int((kMovieEnd - feed.startTime + 39999) / 40000);
        feed.audioBeyondVideo = kMovieEnd - feed.startTime - std::int64_t(feed.frames) * 40000;
        return feed;
    }
    // Where the engine started the video source, once the source has taken the start.
    std::int64_t sourceStart()
    {
        EXPECT_TRUE(pumpUntil([this] { return !journal->lines({ "video source 1011 " }).empty(); }));
        const std::vector<std::string> starts = journal->lines({ "video source 1011 " });
        EXPECT_EQ(starts.size(), 1u);
        return starts.empty() ? -1 : std::stoll(starts.front().substr(std::string("video source 1011 ").size()));
    }
    SVxCompileBreakpointInfo record() const
    {
        SVxCompileBreakpointInfo read;
        EXPECT_TRUE(VxReadCompileBreakpointInfo(folder.pathOf("cache/movie.json"), &read));
        return read;
    }
    std::vector<std::string> cacheFileNames() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.bytesOf("cache")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> namesOf(const std::vector<CVxString>& paths)
    {
        std::vector<std::string> names;
        for (const CVxString& path : paths)
            names.push_back(fs::path(path.toStdString()).filename().string());
        names.push_back("movie.json");
        std::sort(names.begin(), names.end());
        return names;
    }
    // Compiles part of the timeline, 55 frames, then stops the compile (with the flags) once two
    // segments are recorded and the stage has taken every frame.
    void interruptAfterTwoSegments(std::int32_t stopFlags = 1)
    {
        ASSERT_TRUE(compileMovie());
        SStageFeed feed;
        feed.frames = 55;
        feed.endStreams = false;
        ASSERT_TRUE(push(feed));
        ASSERT_TRUE(pumpUntil([this] {
            SVxCompileBreakpointInfo read;
            return VxReadCompileBreakpointInfo(folder.pathOf("cache/movie.json"), &read)
                && read.cacheFileArray.size() == 2;
        }));
        ASSERT_TRUE(waitForStageEvents());
        engine->stop(stopFlags);
        EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 1 '' 0");
        EXPECT_TRUE(creditsReturned());
    }
    // The output as a user sees it: every frame of the timeline once, in order, and the sound
    // beside it.
    void expectWholeMovie()
    {
        const QJsonObject probe = ProbeMediaFile(pathOf("movie.mp4"), { "-count_frames" });
        const QJsonObject video = FirstStreamOf(probe, "video");
        EXPECT_EQ(NumberField(video, "nb_read_frames"), kMovieFrames);
        EXPECT_NEAR(NumberField(video, "duration"), 3.2, 0.001);
        EXPECT_NEAR(NumberField(FirstStreamOf(probe, "audio"), "duration"), 3.2, 0.05);
        // Every sample once, at its time: nothing of an encoder's start-up at the joins, nothing
        // lost, nothing moved against the pictures.
        const std::vector<double> sound = DecodeAudio(pathOf("movie.mp4")).front();
        EXPECT_NEAR(double(sound.size()), double(kMovieSamples), 64.0);
        for (const std::size_t middle : { 22050u, 66150u, 110250u }) {
            double error = 0.0;
            for (std::size_t n = middle; n < middle + 1024 && n < sound.size(); ++n)
                error = std::max(error, std::abs(sound[n] - TestToneAt(44100, 440.0, 0, std::int64_t(n))));
            EXPECT_LT(error, 0.05) << "sound at sample " << middle;
        }
        const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf("movie.mp4"));
        ASSERT_EQ(pictures.size(), std::size_t(kMovieFrames));
        for (int i = 0; i < kMovieFrames; ++i)
            EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 4.0) << "frame " << i;
    }
};

TEST_F(CVxStreamingFileWriterSegmentsTest, WritesSegmentsAndJoinsThemIntoOneFile)
{
    ASSERT_TRUE(compileMovie());
    ASSERT_TRUE(push(feedFromSourceStart()));
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 0 '' 0");
    EXPECT_TRUE(creditsReturned());
    expectWholeMovie();

    // Each segment of a second ends at the first frame past it, and the record names them in order.
    const SVxCompileBreakpointInfo written = record();
    ASSERT_EQ(written.cacheFileArray.size(), 4u);
    EXPECT_EQ(written.breakpointTime, kMovieEnd);
    EXPECT_EQ(written.codecName, CVxString("avc"));
    EXPECT_THAT(cacheFileNames(), ElementsAreArray(namesOf(written.cacheFileArray)));
    const std::int64_t frameCounts[] = { 26, 26, 26, 2 };
    for (std::size_t i = 0; i < 4; ++i) {
        const QJsonObject segment
            = FirstStreamOf(ProbeMediaFile(written.cacheFileArray[i].toStdString(), { "-count_frames" }), "video");
        EXPECT_EQ(NumberField(segment, "nb_read_frames"), frameCounts[i]) << "segment " << i;
    }

    // Encoding goes up to 95 %, the join the rest.
    std::vector<int> percents;
    for (const std::string& call : callsStartingWith("onCompileProgress 1 "))
        percents.push_back(std::stoi(call.substr(std::string("onCompileProgress 1 ").size())));
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_NE(std::find(percents.begin(), percents.end(), 95), percents.end());
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(CVxStreamingFileWriterSegmentsTest, AnInterruptedCompileGoesOnFromItsBreakpoint)
{
    const struct {
        const char* name;
        std::int32_t stopFlags;
        std::size_t segments;
        std::int64_t breakpoint;
        // The audio frame at or before the breakpoint.
        std::int64_t sourceStart;
    } cases[] = {
        // The open third segment has no trailer: it is neither recorded nor kept.
        { "cancelled", 1, 2, 2080000, 2066576 },
        // The open third segment gets its trailer and ends before the next frame.
        { "stopped", 0, 3, 2200000, 2182676 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.bytesOf("cache"));
        interruptAfterTwoSegments(c.stopFlags);
        const SVxCompileBreakpointInfo interrupted = record();
        ASSERT_EQ(interrupted.cacheFileArray.size(), c.segments);
        EXPECT_EQ(interrupted.breakpointTime, c.breakpoint);
        EXPECT_THAT(cacheFileNames(), ElementsAreArray(namesOf(interrupted.cacheFileArray)));
        std::vector<std::string> earlierBytes;
        for (const CVxString& path : interrupted.cacheFileArray)
            earlierBytes.push_back(FileBytes(path.toStdString()));

        ASSERT_TRUE(compileMovie());
        EXPECT_EQ(sourceStart(), c.sourceStart);
        ASSERT_TRUE(push(feedFromSourceStart()));
        EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 0 '' 0");
        EXPECT_TRUE(creditsReturned());
        expectWholeMovie();

        // The earlier segments stay as they were, first in the record, under names no later one
        // took.
        const SVxCompileBreakpointInfo resumed = record();
        ASSERT_GT(resumed.cacheFileArray.size(), c.segments);
        for (std::size_t i = 0; i < c.segments; ++i) {
            EXPECT_EQ(resumed.cacheFileArray[i], interrupted.cacheFileArray[i]);
            EXPECT_EQ(FileBytes(resumed.cacheFileArray[i].toStdString()), earlierBytes[i]);
        }
        EXPECT_THAT(cacheFileNames(), ElementsAreArray(namesOf(resumed.cacheFileArray)));
    }
}

TEST_F(CVxStreamingFileWriterSegmentsTest, ADamagedSegmentStartsTheCompileAfresh)
{
    interruptAfterTwoSegments();
    const SVxCompileBreakpointInfo interrupted = record();
    ASSERT_EQ(interrupted.cacheFileArray.size(), 2u);
    const std::string damaged = interrupted.cacheFileArray[1].toStdString();
    fs::resize_file(damaged, fs::file_size(damaged) / 2);

    ASSERT_TRUE(compileMovie());
    EXPECT_EQ(sourceStart(), 0);
    ASSERT_TRUE(push(feedFromSourceStart()));
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 0 '' 0");
    expectWholeMovie();
    const std::vector<CVxString> fresh = record().cacheFileArray;
    EXPECT_EQ(fresh.size(), 4u);
    for (const CVxString& earlier : interrupted.cacheFileArray)
        EXPECT_EQ(std::find(fresh.begin(), fresh.end(), earlier), fresh.end());
}

TEST_F(CVxStreamingFileWriterSegmentsTest, AChangedCodecStartsTheCompileAfresh)
{
    interruptAfterTwoSegments();
    ASSERT_TRUE(compileMovie(SettingsOf({ { "video-encoder-name", CVxString::fromUtf8("hevc") } })));
    EXPECT_EQ(sourceStart(), 0);
    engine->stop(1);
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 1 '' 0");
}

TEST_F(CVxStreamingFileWriterSegmentsTest, ACompleteRecordIsJoinedWithoutStartingTheSources)
{
    ASSERT_TRUE(compileMovie());
    ASSERT_TRUE(push(feedFromSourceStart()));
    ASSERT_EQ(waitForCompletion(), "onCompileCompleted 1 1 0 '' 0");
    fs::remove(pathOf("movie.mp4"));

    ASSERT_TRUE(compileMovie());
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 0 '' 0");
    EXPECT_TRUE(journal->lines({ "video source 1011 " }).empty());
    EXPECT_EQ(callsStartingWith("onCompileProgress").front(), "onCompileProgress 1 95");
    expectWholeMovie();
}

} // namespace
