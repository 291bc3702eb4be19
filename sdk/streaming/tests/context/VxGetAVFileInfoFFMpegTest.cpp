/*
 * Drives the FFmpeg level of the media probe directly. The fixture opens a generated file,
 * analyses its streams, checks the context and fills the record, which the tests compare with what
 * was encoded. A separate table covers how a path's suffix picks the file kind, the value that the
 * fixture passes to both the check and the probe.
 */
#include "VxGetAVFileInfoFFMpeg.h"
#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "VxAVFileType.h"
#include "VxTestMedia.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

namespace {

class AVFileInfoTest : public LoggerTest {
protected:
    // Probes the file as the readers do: stream analysis, then the record.
    VxResult probe(const std::string& name, SVxAVFileInfo* info)
    {
        // The pointer must start as null so that avformat_open_input allocates the context, which
        // is closed below once the record is filled.
        AVFormatContext* context = nullptr;
        EXPECT_EQ(avformat_open_input(&context, folder.bytesOf(name).c_str(), nullptr, nullptr), 0) << name;
        EXPECT_GE(avformat_find_stream_info(context, nullptr), 0);
        const CVxString path = folder.pathOf(name);
        // The kind comes from the path alone; the contents of the file have no say in it.
        const int kind = VxGetAVFileTypeFromPath(path);
        EXPECT_TRUE(VxCheckAVFormatContext(context, kind, true, true));
        const VxResult result = VxGetAVFileInfoFFMpeg(context, true, path, kind, true, true, info);
        avformat_close_input(&context);
        return result;
    }

    CTemporaryFolder folder;
};

TEST_F(AVFileInfoTest, VideoWithAudio)
{
    STestVideoSpec media;
    media.codec = ETestVideoCodec::H264;
    // No pixel shape is set here. 16:15 is what makes this frame 4:3: 720 * 16 / 15 = 768, and
    // 768:576 is 4:3.
    media.width = 720;
    media.height = 576;
    media.withAudio = true;
    // The record counts quarter turns, so 270 degrees reads back as 270 / 90 = 3.
    media.rotation = 270;
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("pal.mp4"), media));
    SVxAVFileInfo info;
    ASSERT_EQ(probe("pal.mp4", &info), VxResultSuccess);
    EXPECT_EQ(info.avFileType, VxAVFileTypeAudioVideo);
    ASSERT_EQ(info.videoStreamCount, 1);
    EXPECT_EQ(info.videoStreamInfo.codecType, VxVideoCodecH264);
    EXPECT_EQ(info.videoStreamInfo.pixelAspectRatio.num, 16);
    EXPECT_EQ(info.videoStreamInfo.pixelAspectRatio.den, 15);
    EXPECT_EQ(info.videoStreamInfo.displayRotation, 3);
    ASSERT_EQ(info.audioStreamCount, 1);
    EXPECT_EQ(info.audioStreamTotal, 1);
    EXPECT_EQ(info.audioStreamInfo[0].sampleRate, 48000);
    EXPECT_EQ(info.audioStreamInfo[0].channelCount, 2);
    EXPECT_TRUE(info.audioStreamInfo[0].decoderAvailable);
    EXPECT_EQ(info.duration, info.videoStreamInfo.duration);
    EXPECT_GT(info.dataRate, 0);
}

TEST_F(AVFileInfoTest, AudioOnlyTakesTheAudioDuration)
{
    ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.m4a"), 44100, 1, 700));
    SVxAVFileInfo info;
    ASSERT_EQ(probe("tone.m4a", &info), VxResultSuccess);
    EXPECT_EQ(info.avFileType, VxAVFileTypeAudio);
    EXPECT_EQ(info.videoStreamCount, 0);
    EXPECT_EQ(info.audioStreamInfo[0].sampleRate, 44100);
    // The 50 ms tolerance leaves room for encoder padding around the 700 ms tone.
    EXPECT_NEAR(double(info.duration), 700000.0, 50000.0);
}

TEST(VxAVFileTypeTest, SuffixTable)
{
    // The case of the suffix does not matter here. A missing or unknown suffix gives 0, the same
    // as a video, and a dot in a folder name does not count as a suffix.
    const struct {
        const char* path;
        int type;
    } cases[] = { { "a.MP4", 0 }, { "a.webm", 0 }, { "x/y.M4A", 1 }, { "b.flac", 1 }, { "c.JPeG", 2 }, { "c.gif", 2 },
        { "noext", 0 }, { "d.unknown", 0 }, { "dir.mp3/file", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(VxGetAVFileTypeFromPath(CVxString::fromUtf8(c.path)), c.type) << c.path;
    EXPECT_TRUE(VxIsGifSuffix(CVxString::fromUtf8("a.gif")));
    // Unlike the table above, this check is case-sensitive.
    EXPECT_FALSE(VxIsGifSuffix(CVxString::fromUtf8("a.GIF")));
}

} // namespace
