#include "CVxStreamingContext.h"

#include "CTemporaryFolder.h"
#include "CVxStreamingContextResources.h"
#include "IVxAVFileExtraInfo.h"
#include "LoggerTest.h"
#include "VxGetAVFileInfo.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class ContextMediaCacheTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        context = VxInitStreamingContext(nullptr, 0);
        ASSERT_NE(context, nullptr);
    }
    void TearDown() override
    {
        CVxStreamingContext::destroyInstance();
        LoggerTest::TearDown();
    }

    CVxString writeVideo(const std::string& name, int width, int gopSize = 12)
    {
        STestVideoSpec media;
        media.width = width;
        media.frameCount = 12;
        media.gopSize = gopSize;
        EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf(name), media));
        return folder.pathOf(name);
    }

    CVxStreamingContext* context = nullptr;
    CTemporaryFolder folder;
};

TEST_F(ContextMediaCacheTest, TheFirstRecordOfAPathStaysCached)
{
    const CVxString path = writeVideo("clip.mp4", 320);
    SVxAVFileInfo info;
    ASSERT_TRUE(context->getAVFileInfo(path, &info, 0));
    EXPECT_EQ(info.videoStreamInfo.width, 320);

    // Another file under the same path: flags 0 answer from the cache, a forced probe sees the new
    // file but leaves the first record cached.
    writeVideo("clip.mp4", 160);
    ASSERT_TRUE(context->getAVFileInfo(path, &info, 0));
    EXPECT_EQ(info.videoStreamInfo.width, 320);
    ASSERT_TRUE(context->getAVFileInfo(path, &info, VxProbeAnalyseStreams));
    EXPECT_EQ(info.videoStreamInfo.width, 160);
    ASSERT_TRUE(context->ensureResources()->getAVFileInfo(path, &info));
    EXPECT_EQ(info.videoStreamInfo.width, 320);

    // A forced probe that fails zeroes the record, and the cache still holds the first one.
    std::remove(folder.bytesOf("clip.mp4").c_str());
    const std::string log
        = debugOutputOf([&] { EXPECT_FALSE(context->getAVFileInfo(path, &info, VxProbeAnalyseStreams)); });
    EXPECT_NE(log.find("VxGetAVFileInfo() failed for " + path.toStdString()), std::string::npos) << log;
    EXPECT_EQ(info.videoStreamCount, 0);
    EXPECT_EQ(info.videoStreamInfo.width, 0);
    ASSERT_TRUE(context->getAVFileInfo(path, &info, 0));
    EXPECT_EQ(info.videoStreamInfo.width, 320);
}

TEST_F(ContextMediaCacheTest, ARecordWithoutTheDecodedAudioFormatIsNotCached)
{
    const CVxString path = writeVideo("clip.mp4", 320);
    SVxAVFileInfo info;
    ASSERT_TRUE(context->getAVFileInfo(path, &info, VxProbeContainerAudioFormat));
    EXPECT_EQ(info.videoStreamInfo.width, 320);
    writeVideo("clip.mp4", 160);
    ASSERT_TRUE(context->getAVFileInfo(path, &info, 0));
    EXPECT_EQ(info.videoStreamInfo.width, 160);
}

TEST_F(ContextMediaCacheTest, AFailedProbeCachesNothing)
{
    const CVxString path = folder.pathOf("later.mp4");
    SVxAVFileInfo info;
    info.duration = 7;
    CVxString errorText;
    EXPECT_FALSE(context->getAVFileInfo(path, &info, 0, &errorText));
    EXPECT_EQ(info.duration, 0);
    EXPECT_FALSE(errorText.isEmpty());
    writeVideo("later.mp4", 320);
    EXPECT_TRUE(context->getAVFileInfo(path, &info, 0, &errorText));
    EXPECT_TRUE(errorText.isEmpty());
    EXPECT_FALSE(context->getAVFileInfo(path, nullptr, 0));
}

TEST_F(ContextMediaCacheTest, ExtraInformationIsRenewedOnlyForAMissingKeyframeTable)
{
    const CVxString path = writeVideo("gop.mp4", 320, 4);
    IVxAVFileExtraInfo* first = nullptr;
    ASSERT_TRUE(context->getAVFileExtraInfo(path, false, &first));
    const CVxComPtr<IVxAVFileExtraInfo> plain(first);
    EXPECT_FALSE(plain->hasKeyframeTable());
    EXPECT_EQ(context->getMaxKeyframeInterval(path), 4);

    IVxAVFileExtraInfo* again = nullptr;
    ASSERT_TRUE(context->getAVFileExtraInfo(path, false, &again));
    EXPECT_EQ(CVxComPtr<IVxAVFileExtraInfo>(again).get(), plain.get());

    IVxAVFileExtraInfo* withTable = nullptr;
    ASSERT_TRUE(context->ensureResources()->getAVFileExtraInfo(path, true, &withTable));
    const CVxComPtr<IVxAVFileExtraInfo> table(withTable);
    EXPECT_NE(table.get(), plain.get());
    EXPECT_TRUE(table->hasKeyframeTable());
    // The object with the table replaced the cached one and serves both kinds of request now.
    ASSERT_TRUE(context->getAVFileExtraInfo(path, false, &again));
    EXPECT_EQ(CVxComPtr<IVxAVFileExtraInfo>(again).get(), table.get());

    EXPECT_EQ(context->getMaxKeyframeInterval(folder.pathOf("missing.mp4")), 0);
    EXPECT_FALSE(context->getAVFileExtraInfo(path, false, nullptr));
}

// A clip's reader asks for the keyframe spacing when the clip first plays: the probe that made the
// clip gave it already, as the extra information's own opening finds it, so the file is not opened
// for it again (here it is gone by then). A file that needs FFmpeg's stream analysis too, a file
// without a picture and a still are in the table; a still gives none and is opened for it as before.
TEST_F(ContextMediaCacheTest, TheProbeGivesTheKeyframeSpacingAsTheExtraInformationFindsIt)
{
    STestVideoSpec mp4;
    mp4.frameCount = 24;
    mp4.gopSize = 5;
    STestVideoSpec matroska = mp4;
    matroska.container = "matroska";
    STestVideoSpec transport = mp4;
    transport.container = "mpegts";
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
    } files[] = {
        { "gop.mp4", [&](const std::string& path) { return VxWriteTestVideo(path, mp4); } },
        { "gop.mkv", [&](const std::string& path) { return VxWriteTestVideo(path, matroska); } },
        { "gop.ts", [&](const std::string& path) { return VxWriteTestVideo(path, transport); } },
        { "tone.m4a", [](const std::string& path) { return VxWriteTestAudio(path, 44100, 2, 500); } },
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(file.write(folder.bytesOf(file.name)));
        const CVxString path = folder.pathOf(file.name);
        IVxAVFileExtraInfo* made = nullptr;
        ASSERT_TRUE(VxGetAVFileExtraInfo(path, false, &made));
        const int interval = CVxComPtr<IVxAVFileExtraInfo>(made)->getMaxKeyframeInterval();

        SVxAVFileInfo info;
        ASSERT_TRUE(context->getAVFileInfo(path, &info, 0));
        ASSERT_EQ(std::remove(folder.bytesOf(file.name).c_str()), 0);
        IVxAVFileExtraInfo* cached = nullptr;
        ASSERT_TRUE(context->getAVFileExtraInfo(path, false, &cached));
        const CVxComPtr<IVxAVFileExtraInfo> held(cached);
        EXPECT_EQ(held->getMaxKeyframeInterval(), interval);
        EXPECT_FALSE(held->hasKeyframeTable());
    }
    EXPECT_EQ(context->getMaxKeyframeInterval(folder.pathOf("gop.mp4")), 5);

    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 64, 48));
    SVxAVFileInfo info;
    ASSERT_TRUE(context->getAVFileInfo(folder.pathOf("still.png"), &info, 0));
    ASSERT_EQ(std::remove(folder.bytesOf("still.png").c_str()), 0);
    IVxAVFileExtraInfo* none = nullptr;
    EXPECT_FALSE(context->getAVFileExtraInfo(folder.pathOf("still.png"), false, &none));
}

// Model callbacks on engine threads ask while the GUI thread does: each probe runs outside the
// locks and the first record stored wins.
TEST_F(ContextMediaCacheTest, ThreadsShareTheCaches)
{
    const CVxString path = writeVideo("shared.mp4", 320, 4);
    std::vector<std::thread> threads;
    std::vector<int> widths(4, 0);
    std::vector<int> intervals(4, 0);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        threads.emplace_back([&, i] {
            SVxAVFileInfo info;
            if (context->getAVFileInfo(path, &info, 0))
                widths[i] = info.videoStreamInfo.width;
            intervals[i] = context->getMaxKeyframeInterval(path);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(widths, std::vector<int>(4, 320));
    EXPECT_EQ(intervals, std::vector<int>(4, 4));
}

} // namespace
