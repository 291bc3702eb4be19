#include "SVxCompileBreakpointInfo.h"
#include "CTemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

SVxCompileBreakpointInfo sampleBreakpointInfo()
{
    SVxCompileBreakpointInfo info;
    info.videoWidth = 1920;
    info.videoHeight = 1080;
    info.audioSampleRate = 48000;
    info.audioChannelCount = 2;
    info.isHardwareEncoding = true;
    info.audioSampleFormat = 1;
    info.fps = 29.97f;
    info.startTime = 0;
    // Beyond 32 bits: a compile of more than 36 minutes.
    info.endTime = 5000000000LL;
    info.breakpointTime = 3000000001LL;
    info.codecName = CVxString("avc");
    info.outputFilePath = CVxString("/videos/out.mp4");
    info.cacheFileArray = { CVxString("/cache/out_0.mp4"), CVxString("/cache/out_1.mp4") };
    info.timelineDigest = CVxString("4f2a");
    return info;
}

TEST(CompileBreakpointInfoTest, WrittenRecordReadsBackWhole)
{
    CTemporaryFolder folder;
    const CVxString path = folder.pathOf("out.json");
    const SVxCompileBreakpointInfo written = sampleBreakpointInfo();
    ASSERT_TRUE(VxWriteCompileBreakpointInfo(path, written));

    SVxCompileBreakpointInfo read;
    read.cacheFileArray = { CVxString("stale") };
    ASSERT_TRUE(VxReadCompileBreakpointInfo(path, &read));
    EXPECT_EQ(read.videoWidth, 1920);
    EXPECT_EQ(read.videoHeight, 1080);
    EXPECT_EQ(read.audioSampleRate, 48000);
    EXPECT_EQ(read.audioChannelCount, 2);
    EXPECT_TRUE(read.isHardwareEncoding);
    EXPECT_EQ(read.audioSampleFormat, 1);
    EXPECT_EQ(read.fps, 29.97f);
    EXPECT_EQ(read.endTime, 5000000000LL);
    EXPECT_EQ(read.breakpointTime, 3000000001LL);
    EXPECT_EQ(read.codecName, CVxString("avc"));
    EXPECT_EQ(read.outputFilePath, CVxString("/videos/out.mp4"));
    EXPECT_EQ(read.cacheFileArray, written.cacheFileArray);
    EXPECT_EQ(read.timelineDigest, CVxString("4f2a"));
}

TEST(CompileBreakpointInfoTest, MissingOrMistypedMembersReadAsDefaults)
{
    CTemporaryFolder folder;
    const CVxString path = folder.makeFile("partial.json",
        R"({"videoWidth": 1280.5, "videoHeight": "720", "endTime": 1e30, "fps": 25, "cacheFileArray": [1, "a"]})");
    SVxCompileBreakpointInfo info = sampleBreakpointInfo();
    ASSERT_TRUE(VxReadCompileBreakpointInfo(path, &info));
    EXPECT_EQ(info.videoWidth, 0);
    EXPECT_EQ(info.videoHeight, 0);
    EXPECT_EQ(info.endTime, 0);
    EXPECT_EQ(info.fps, 25.0f);
    EXPECT_TRUE(info.codecName.isEmpty());
    EXPECT_FALSE(info.isHardwareEncoding);
    EXPECT_EQ(info.cacheFileArray, (std::vector<CVxString> { CVxString(), CVxString("a") }));
    EXPECT_TRUE(info.timelineDigest.isEmpty());
}

TEST(CompileBreakpointInfoTest, UnusableFilesAreRefused)
{
    const struct {
        const char* name;
        const char* contents;
    } cases[] = {
        { "empty object", "{}" },
        { "array root", R"([{"videoWidth": 1}])" },
        { "syntax error", R"({"videoWidth": )" },
        { "empty file", "" },
    };
    CTemporaryFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SVxCompileBreakpointInfo info;
        EXPECT_FALSE(VxReadCompileBreakpointInfo(folder.makeFile("side.json", c.contents), &info));
    }
    SVxCompileBreakpointInfo info;
    EXPECT_FALSE(VxReadCompileBreakpointInfo(folder.pathOf("absent.json"), &info));
}

} // namespace
