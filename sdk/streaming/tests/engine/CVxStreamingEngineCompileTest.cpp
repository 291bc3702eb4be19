#include "CTemporaryFolder.h"
#include "EngineTestFixture.h"
#include "SVxCompileBreakpointInfo.h"
#include "VxCompileTimelineDigest_p.h"
#include "VxTestMedia.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A compile of timeline 1 (10 s, 1280 by 720, 44100 Hz) into a folder of the test's own, with the
// side record an interrupted run of it left behind.
class EngineCompileTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        makeEngine(0);
        registerTimeline(1, 10 * kSecond);
        outputPath = folder.pathOf("movie.mp4");
        settings[CVxString("enable breakpoint continuation")] = CVxVariant(true);
        settings[CVxString("cache file path")] = CVxVariant(folder.pathOf("cache"));
        settings[CVxString("cache file duration")] = CVxVariant(1000000LL);
        record.videoWidth = resolution.width;
        record.videoHeight = resolution.height;
        record.audioSampleRate = 44100;
        record.audioChannelCount = 2;
        record.audioSampleFormat = engine->timelineById(1)->timelineAudioFormat().sampleFormat;
        record.fps = 25.0f;
        record.endTime = 10 * kSecond;
        record.codecName = CVxString("avc");
        record.outputFilePath = outputPath;
        record.timelineDigest = VxCompileTimelineDigest(*engine->timelineById(1));
        folder.makeFolder("cache");
        STestVideoSpec segment;
        segment.frameCount = 5;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("cache/17.mp4"), segment));
        record.cacheFileArray = { folder.pathOf("cache/17.mp4") };
    }
    void writeRecord(std::int64_t breakpoint)
    {
        record.breakpointTime = breakpoint;
        ASSERT_TRUE(VxWriteCompileBreakpointInfo(folder.pathOf("cache/movie.json"), record));
    }
    bool compile(std::int32_t timelineId)
    {
        return engine->compileTimeline(timelineId, 0, 10 * kSecond, outputPath, resolution, { 25, 1 }, &settings, 0);
    }
    // What reached the writer and the sources, once they have handled it.
    std::vector<std::string> startLines()
    {
        engine->stop(0);
        return journal->lines({ "file writer start", "video source 1011", "audio source 1002" });
    }
    bool continuationSetting() const { return settings.at(CVxString("enable breakpoint continuation")).toBool(); }

    CTemporaryFolder folder;
    CVxString outputPath;
    CVxSettingsMap settings;
    SVxCompileBreakpointInfo record;
};

TEST_F(EngineCompileTest, AnInterruptedCompileGoesOnFromItsBreakpoint)
{
    writeRecord(4 * kSecond);
    ASSERT_TRUE(compile(1));
    // 4 s is moved back to a whole audio frame of 1024 samples (172 frames).
    const std::string path = outputPath.toStdString();
    EXPECT_THAT(startLines(),
        UnorderedElementsAre("file writer start " + path + " 3993832..10000000 audio 44100 flags 0",
            "video source 1011 3993832..10000000 flags 16448", "audio source 1002 3993832..10000000 flags 16448"));
    EXPECT_TRUE(continuationSetting());
}

TEST_F(EngineCompileTest, ACompleteOutputStartsOnlyTheWriter)
{
    writeRecord(10 * kSecond);
    ASSERT_TRUE(compile(1));
    EXPECT_THAT(startLines(),
        ElementsAre("file writer start " + outputPath.toStdString() + " 0..10000000 audio 44100 flags 131072"));
}

TEST_F(EngineCompileTest, ARecordOfAnotherCompileStartsAfresh)
{
    record.videoWidth = 1920;
    writeRecord(4 * kSecond);
    ASSERT_TRUE(compile(1));
    EXPECT_THAT(journal->lines({ "file writer start" }),
        ElementsAre("file writer start " + outputPath.toStdString() + " 0..10000000 audio 44100 flags 0"));
    // Still in segments, under a record of its own.
    EXPECT_TRUE(continuationSetting());
    SVxCompileBreakpointInfo fresh;
    ASSERT_TRUE(VxReadCompileBreakpointInfo(folder.pathOf("cache/movie.json"), &fresh));
    EXPECT_EQ(fresh.videoWidth, resolution.width);
    EXPECT_TRUE(fresh.cacheFileArray.empty());
}

TEST_F(EngineCompileTest, AResumableCompileOfAnUnknownTimelineIsRefusedAtOnce)
{
    writeRecord(4 * kSecond);
    bool result = true;
    const std::string output = debugOutputOf([&] { result = compile(9); });
    EXPECT_FALSE(result);
    EXPECT_EQ(output.find("Invalid timeline id"), std::string::npos) << output;
    EXPECT_EQ(engine->getState(), 0);
    EXPECT_THAT(journal->lines({ "file writer start", "factory file writer" }), IsEmpty());
}

} // namespace
