/*
 * Exercises the media probe by path, along with the extra information about keyframes. Many tests
 * write a small file into the fixture's temporary folder, probe it and compare the record with
 * what was encoded. Others hand the FFmpeg-level function a demuxer context built in memory, where
 * durations, index entries and colour data are set field by field. Together they cover FFmpeg
 * media, stills, GIFs, web playlists, resource paths and failures. Durations in the record are
 * microseconds, whatever time base the stream uses.
 */
#include "VxGetAVFileInfo.h"

#include "../encoding/WriterTesting.h"
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "CVxAVFileExtraInfo.h"
#include "LoggerTest.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxTestMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class GetAVFileInfoTest : public LoggerTest {
protected:
    // Encodes into the temporary folder and returns the path to probe. A failed encode is reported
    // but does not stop the test, because gtest's ASSERT macros work only in functions that return
    // void; the probe that follows then fails too.
    CVxString writeVideo(const std::string& name, const STestVideoSpec& media)
    {
        EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf(name), media)) << name;
        return folder.pathOf(name);
    }

    CTemporaryFolder folder;
};

TEST_F(GetAVFileInfoTest, AVideoFileIsDescribedThroughFFmpeg)
{
    STestVideoSpec media;
    media.withAudio = true;
    const CVxString path = writeVideo("clip.mp4", media);
    SVxAVFileInfo info;
    // Success on this path empties the text, so an older message does not linger beside a good
    // result.
    CVxString errorText = CVxString::fromUtf8("stale");
    ASSERT_TRUE(VxGetAVFileInfo(path, &info, 0, &errorText));
    EXPECT_TRUE(errorText.isEmpty());
    EXPECT_EQ(info.avFileType, VxAVFileTypeAudioVideo);
    ASSERT_EQ(info.videoStreamCount, 1);
    EXPECT_EQ(info.videoStreamInfo.width, 320);
    EXPECT_EQ(info.videoStreamInfo.height, 240);
    // The quotient is compared, so an unreduced rate such as 50/2 passes as well.
    EXPECT_EQ(info.videoStreamInfo.frameRate.num / info.videoStreamInfo.frameRate.den, 25);
    EXPECT_EQ(info.videoStreamInfo.componentBitDepth, 8);
    // One second, give or take one frame of 40000 microseconds.
    EXPECT_NEAR(double(info.duration), 1000000.0, 40000.0);
    ASSERT_EQ(info.audioStreamCount, 1);
    // Read from the first decoded frame, as no stream analysis ran.
    EXPECT_EQ(info.audioStreamInfo[0].sampleRate, 48000);
    EXPECT_EQ(info.audioStreamInfo[0].channelCount, 2);

    // Forced analysis describes the same file the same way.
    SVxAVFileInfo analysed;
    ASSERT_TRUE(VxGetAVFileInfo(path, &analysed, VxProbeAnalyseStreams));
    EXPECT_EQ(analysed.videoStreamInfo.width, info.videoStreamInfo.width);
    EXPECT_EQ(analysed.videoStreamInfo.codecType, info.videoStreamInfo.codecType);
    EXPECT_EQ(analysed.duration, info.duration);
    EXPECT_EQ(analysed.audioStreamInfo[0].sampleRate, 48000);
}

TEST_F(GetAVFileInfoTest, AnMp4WithOnlyAudioStaysAnAudioVideoFile)
{
    ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.mp4"), 44100, 1, 600));
    SVxAVFileInfo info;
    ASSERT_TRUE(VxGetAVFileInfo(folder.pathOf("tone.mp4"), &info, 0));
    // The suffix decides the kind: the same sort of tone in an .m4a file is of the audio kind. The
    // absent video stream shows only in the count below.
    EXPECT_EQ(info.avFileType, VxAVFileTypeAudioVideo);
    EXPECT_EQ(info.videoStreamCount, 0);
    ASSERT_EQ(info.audioStreamCount, 1);
    EXPECT_EQ(info.audioStreamInfo[0].sampleRate, 44100);
    EXPECT_EQ(info.audioStreamInfo[0].channelCount, 1);
    // With no picture to measure, the file takes the length of its sound.
    EXPECT_EQ(info.duration, info.audioStreamInfo[0].duration);
    EXPECT_NEAR(double(info.duration), 600000.0, 50000.0);
}

TEST_F(GetAVFileInfoTest, TheContainersAudioFormatGivesTheSameKindAndLength)
{
    ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.m4a"), 44100, 2, 700));
    STestVideoSpec media;
    media.withAudio = true;
    const CVxString paths[] = { folder.pathOf("tone.m4a"), writeVideo("clip.mp4", media) };
    for (const CVxString& path : paths) {
        SVxAVFileInfo decoded;
        // One record takes the audio format from a decoded frame, the other takes the container's
        // word for it. They must agree exactly, durations included, so the flag changes how the
        // answer is found and not the answer.
        SVxAVFileInfo stated;
        ASSERT_TRUE(VxGetAVFileInfo(path, &decoded, 0)) << path.toStdString();
        ASSERT_TRUE(VxGetAVFileInfo(path, &stated, VxProbeContainerAudioFormat)) << path.toStdString();
        EXPECT_EQ(stated.avFileType, decoded.avFileType) << path.toStdString();
        EXPECT_EQ(stated.duration, decoded.duration) << path.toStdString();
        EXPECT_EQ(stated.videoStreamCount, decoded.videoStreamCount) << path.toStdString();
        ASSERT_EQ(stated.audioStreamCount, 1) << path.toStdString();
        EXPECT_EQ(stated.audioStreamInfo[0].duration, decoded.audioStreamInfo[0].duration) << path.toStdString();
        EXPECT_EQ(stated.audioStreamInfo[0].sampleRate, decoded.audioStreamInfo[0].sampleRate) << path.toStdString();
        EXPECT_EQ(stated.audioStreamInfo[0].channelCount, decoded.audioStreamInfo[0].channelCount)
            << path.toStdString();
    }
}

TEST_F(GetAVFileInfoTest, RotationIsCountedInWholeQuarterTurns)
{
    // 270 degrees is 270 / 90 = 3 quarters, while 45 degrees holds no whole quarter and gives 0
    // instead of being rounded up to 1.
    const struct {
        int degrees;
        int quarters;
    } cases[] = { { 0, 0 }, { 90, 1 }, { 180, 2 }, { 270, 3 }, { 45, 0 } };
    for (const auto& c : cases) {
        STestVideoSpec media;
        media.rotation = c.degrees;
        media.frameCount = 2;
        const CVxString path = writeVideo("turn" + std::to_string(c.degrees) + ".mp4", media);
        SVxAVFileInfo info;
        ASSERT_TRUE(VxGetAVFileInfo(path, &info, 0)) << c.degrees;
        EXPECT_EQ(info.videoStreamInfo.displayRotation, c.quarters) << c.degrees;
    }
}

TEST_F(GetAVFileInfoTest, StillImagesAreReadThroughQt)
{
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 64, 48));
    const std::string png = folder.contentsOf("still.png");
    CTestResourceBundle bundle({ { "probeImages/still.png", png } });
    ASSERT_TRUE(bundle.registerData());
    // A plain path, a file URL and a resource path lead to the same picture and must give the same
    // record.
    const CVxString paths[] = { folder.pathOf("still.png"), CVxString::fromUtf8("file://") + folder.pathOf("still.png"),
        CVxString::fromUtf8(":/probeImages/still.png") };
    for (const CVxString& path : paths) {
        SVxAVFileInfo info;
        ASSERT_TRUE(VxGetAVFileInfo(path, &info, 0)) << path.toStdString();
        EXPECT_EQ(info.avFileType, VxAVFileTypeImage);
        EXPECT_EQ(info.videoStreamCount, 1);
        EXPECT_EQ(info.videoStreamInfo.width, 64);
        EXPECT_EQ(info.videoStreamInfo.height, 48);
        // A still has no frame rate and reports 0/0, so code that divides the rate must look at
        // the denominator first.
        EXPECT_EQ(info.videoStreamInfo.frameRate.num, 0);
        EXPECT_EQ(info.videoStreamInfo.frameRate.den, 0);
        EXPECT_EQ(info.videoStreamInfo.pixelAspectRatio.num, 1);
        // Video fields that a still does not fill have fixed values: -1 for the profile and 0 for
        // the bit depth.
        EXPECT_EQ(info.videoStreamInfo.profile, -1);
        EXPECT_EQ(info.videoStreamInfo.componentBitDepth, 0);
        EXPECT_EQ(info.duration, 0);
    }
}

// A GIF of several pictures plays as a video of its own length; a GIF of one picture is a still.
TEST_F(GetAVFileInfoTest, AnAnimatedGifIsAVideoOfItsOwnLength)
{
    // Five pictures at 10 per second last 5 * 100000 = 500000 microseconds. A single picture gets
    // a length of 0, not the 100000 of its one frame. The upper-case name must behave like the
    // lower-case one, although VxIsGifSuffix by itself does not match it.
    const struct {
        const char* name;
        const char* frames;
        int avFileType;
        std::int64_t duration;
    } cases[] = {
        { "anim.gif", "5", VxAVFileTypeAudioVideo, 500000 },
        { "ANIM.GIF", "5", VxAVFileTypeAudioVideo, 500000 },
        { "one.gif", "1", VxAVFileTypeImage, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunFFmpeg(
            { "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-frames:v", c.frames, folder.bytesOf(c.name) }));
        SVxAVFileInfo info;
        ASSERT_TRUE(VxGetAVFileInfo(folder.pathOf(c.name), &info, 0));
        EXPECT_EQ(info.avFileType, c.avFileType);
        EXPECT_EQ(info.videoStreamCount, 1);
        EXPECT_EQ(info.videoStreamInfo.width, 64);
        EXPECT_EQ(info.videoStreamInfo.height, 48);
        EXPECT_EQ(info.duration, c.duration);
        EXPECT_EQ(info.videoStreamInfo.duration, c.duration);
    }
}

// A file whose sound outlasts its picture lasts as long as the sound; a few milliseconds of encoder
// padding leave the picture's length.
TEST_F(GetAVFileInfoTest, SoundThatOutlastsThePictureKeepsTheFileGoing)
{
    // The picture lasts 1 second in each case. Sound of 1.6 seconds stretches the file to 1600000,
    // while sound of 0.5 seconds leaves it at 1000000: the longer of the two wins.
    const struct {
        const char* name;
        const char* soundSeconds;
        std::int64_t duration;
    } cases[] = {
        { "long-sound.mov", "1.6", 1600000 },
        { "same.mov", "1", 1000000 },
        { "short-sound.mov", "0.5", 1000000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // PCM sound is cut to the sample, 1.6 * 48000 = 76800 samples for the long case, which
        // allows the durations to be compared for equality instead of within a tolerance.
        ASSERT_TRUE(RunFFmpeg({ "-f", "lavfi", "-i", "testsrc=size=64x64:rate=25:d=1", "-f", "lavfi", "-i",
            std::string("sine=r=48000:d=") + c.soundSeconds, "-c:v", "libx264", "-c:a", "pcm_s16le",
            folder.bytesOf(c.name) }));
        SVxAVFileInfo info;
        ASSERT_TRUE(VxGetAVFileInfo(folder.pathOf(c.name), &info, 0));
        // The stream keeps the picture's own length even where the file's length is stretched by
        // the sound.
        EXPECT_EQ(info.videoStreamInfo.duration, 1000000);
        EXPECT_EQ(info.duration, c.duration);
    }
}

TEST_F(GetAVFileInfoTest, ResourceMediaIsProbedThroughTheSdksFileIO)
{
    STestVideoSpec media;
    media.frameCount = 5;
    writeVideo("bundled.mp4", media);
    CTestResourceBundle bundle({ { "probeMedia/bundled.mp4", folder.contentsOf("bundled.mp4") } }, 2, false);
    ASSERT_TRUE(bundle.registerData());
    // Only the way the bytes are read differs between these two probes, so the fields compared
    // below must match exactly, the data rate included.
    SVxAVFileInfo fromFile;
    SVxAVFileInfo fromBundle;
    ASSERT_TRUE(VxGetAVFileInfo(folder.pathOf("bundled.mp4"), &fromFile, 0));
    ASSERT_TRUE(VxGetAVFileInfo(CVxString::fromUtf8(":/probeMedia/bundled.mp4"), &fromBundle, 0));
    EXPECT_EQ(fromBundle.videoStreamCount, 1);
    EXPECT_EQ(fromBundle.videoStreamInfo.width, fromFile.videoStreamInfo.width);
    EXPECT_EQ(fromBundle.videoStreamInfo.codecType, fromFile.videoStreamInfo.codecType);
    EXPECT_EQ(fromBundle.duration, fromFile.duration);
    EXPECT_EQ(fromBundle.dataRate, fromFile.dataRate);
    CVxString errorText;
    EXPECT_FALSE(VxGetAVFileInfo(CVxString::fromUtf8(":/probeMedia/missing.mp4"), &fromBundle, 0, &errorText));
    // A missing resource has a text of its own, while a missing file on disk is reported with the
    // name of the FFmpeg call that failed.
    EXPECT_EQ(errorText.toStdString(), "InitAVFormatContext failed!");
}

// Bad input gives false and a record in the log, never a crash or a hang.
TEST_F(GetAVFileInfoTest, BrokenFilesFailWithALogRecord)
{
    STestVideoSpec media;
    writeVideo("whole.mp4", media);
    const std::string whole = folder.contentsOf("whole.mp4");
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("picture.png"), 16, 16));
    // The cases run from no bytes at all, through cut copies of a good file, to contents that do
    // not suit the suffix. The picture.mp4 case holds a valid PNG and still fails, because the
    // contents do not overrule the kind given by the suffix.
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        { "empty.mp4", "" },
        { "truncated.mp4", whole.substr(0, whole.size() / 2) },
        { "header.mp4", whole.substr(0, 64) },
        { "notes.mov", "this is not a movie" },
        { "picture.mp4", folder.contentsOf("picture.png") },
        { "notes.png", "this is not a picture" },
    };
    for (const auto& c : cases) {
        folder.makeFile(c.name, c.contents);
        SVxAVFileInfo info;
        // Starting from true means that the test also fails if the probe never assigns its result.
        bool probed = true;
        const std::string log = debugOutputOf([&] { probed = VxGetAVFileInfo(folder.pathOf(c.name), &info, 0); });
        EXPECT_FALSE(probed) << c.name;
        EXPECT_FALSE(log.empty()) << c.name;
    }
    SVxAVFileInfo info;
    CVxString errorText;
    EXPECT_FALSE(VxGetAVFileInfo(folder.pathOf("missing.mp4"), &info, 0, &errorText));
    EXPECT_NE(errorText.toStdString().find("avformat_open_input() for "), std::string::npos);
    // A null record is refused even though the file itself is good. The exact comparison also
    // shows that a new message replaces the previous one instead of being added to it.
    EXPECT_FALSE(VxGetAVFileInfo(folder.pathOf("whole.mp4"), nullptr, 0, &errorText));
    EXPECT_EQ(errorText.toStdString(), "avFileInfo is null!");
    // The stale 5 must be gone afterwards: the record is cleared even when the path is refused
    // before any file is opened.
    info.duration = 5;
    EXPECT_FALSE(VxGetAVFileInfo(CVxString(), &info, 0, &errorText));
    EXPECT_EQ(errorText.toStdString(), "Input file path is empty!");
    EXPECT_EQ(info.duration, 0);
}

TEST_F(GetAVFileInfoTest, WebPlaylistsDescribeThemselves)
{
    // The playlist states its duration in milliseconds, so 20250 becomes 20250000 microseconds in
    // the record.
    const std::string header = "#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:video\n#EXT-X-ZELVAN-DURATION:20250\n"
                               "#EXT-X-ZELVAN-HOST:https://media.example/a\n#EXT-X-ZELVAN-ASSETUUID:asset-1\n"
                               "#EXT-X-ZELVAN-WIDTH:1920\n#EXT-X-ZELVAN-HEIGHT:1080\n#EXT-X-ZELVAN-FRAMERATE:30/1\n"
                               "#EXT-X-ZELVAN-GOPSIZE:60\n#EXT-X-ZELVAN-SAMPLERATE:48000\n"
                               "#EXT-X-ZELVAN-CHANNELCOUNT:2\n";
    folder.makeFile("vod.m3u8", header);
    // The live list repeats the stated duration, yet the live mark wins and the length becomes
    // 86400000000 microseconds, which is 24 hours. Its name also covers the shorter suffix in
    // upper case.
    folder.makeFile("live.M3U", header + "#EXT-X-ZELVAN-LIVE:1\n");
    const struct {
        const char* name;
        std::int64_t duration;
    } cases[] = { { "vod.m3u8", 20250000 }, { "live.M3U", 86400000000LL } };
    for (const auto& c : cases) {
        SVxAVFileInfo info;
        ASSERT_TRUE(VxGetAVFileInfo(folder.pathOf(c.name), &info, 0)) << c.name;
        EXPECT_EQ(info.avFileType, VxAVFileTypeAudioVideo);
        EXPECT_EQ(info.duration, c.duration) << c.name;
        ASSERT_EQ(info.videoStreamCount, 1);
        EXPECT_EQ(info.videoStreamInfo.duration, c.duration);
        EXPECT_EQ(info.videoStreamInfo.width, 1920);
        EXPECT_EQ(info.videoStreamInfo.frameRate.num, 30);
        // The header names neither a codec level nor a bit depth, so the record carries -1 for the
        // level and 8 for the depth.
        EXPECT_EQ(info.videoStreamInfo.level, -1);
        EXPECT_EQ(info.videoStreamInfo.componentBitDepth, 8);
        ASSERT_EQ(info.audioStreamCount, 1);
        EXPECT_EQ(info.audioStreamInfo[0].duration, c.duration);
        EXPECT_EQ(info.audioStreamInfo[0].sampleRate, 48000);
    }
    SVxAVFileInfo info;
    folder.makeFile("broken.m3u8", "not a playlist");
    EXPECT_FALSE(VxGetAVFileInfo(folder.pathOf("broken.m3u8"), &info, 0));

    IVxAVFileExtraInfo* extra = nullptr;
    ASSERT_TRUE(VxGetAVFileExtraInfo(folder.pathOf("vod.m3u8"), false, &extra));
    const CVxComPtr<IVxAVFileExtraInfo> held(extra);
    // The interval is the list's GOP size of 60, counted in frames and not in time.
    EXPECT_EQ(held->getMaxKeyframeInterval(), 60);
    // An image list that states no GOP size gives no extra information, so the call returns false.
    folder.makeFile("nogop.m3u8",
        "#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:image\n#EXT-X-ZELVAN-HOST:h\n"
        "#EXT-X-ZELVAN-ASSETUUID:u\n#EXT-X-ZELVAN-WIDTH:8\n#EXT-X-ZELVAN-HEIGHT:8\n");
    EXPECT_FALSE(VxGetAVFileExtraInfo(folder.pathOf("nogop.m3u8"), false, &extra));
}

// A demuxer made by hand, for stream properties that test encoders do not write.
struct SHandMadeInput {
    SHandMadeInput()
    {
        // No file is opened and the context has no input to read from, so what the probe learns
        // must come from the fields that a test sets.
        context = avformat_alloc_context();
        context->iformat = av_find_input_format("mov");
    }
    // This frees the streams and their codec parameters too, extradata included. A test must
    // therefore allocate extradata with FFmpeg's allocator and must not free it.
    ~SHandMadeInput() { avformat_free_context(context); }
    // The stream belongs to the context, so the pointer is good for as long as the input lives.
    // Streams are numbered in the order of these calls, which is the number that appears in log
    // lines.
    AVStream* addStream(AVMediaType type, AVCodecID codec)
    {
        AVStream* stream = avformat_new_stream(context, nullptr);
        stream->codecpar->codec_type = type;
        stream->codecpar->codec_id = codec;
        return stream;
    }
    AVFormatContext* context = nullptr;
};

// Parameter sets of a PQ stream, as x265 writes them.
std::vector<std::uint8_t> pqHevcExtradata()
{
    const AVCodec* codec = avcodec_find_encoder_by_name("libx265");
    // An empty result stands for a missing encoder, and further down for one that did not open;
    // the calling test treats both as a failure.
    if (!codec)
        return {};
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = 64;
    encoder->height = 64;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = { 1, 25 };
    encoder->color_primaries = AVCOL_PRI_BT2020;
    // SMPTE 2084 is the PQ curve. The encoder writes it into the sequence parameter set, where the
    // probe has to find it.
    encoder->color_trc = AVCOL_TRC_SMPTE2084;
    encoder->colorspace = AVCOL_SPC_BT2020_NCL;
    // With this flag the parameter sets are placed in extradata when the encoder opens, so no
    // frame has to be encoded to get them.
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(encoder->priv_data, "x265-params", "log-level=error", 0);
    std::vector<std::uint8_t> extradata;
    if (avcodec_open2(encoder, codec, nullptr) >= 0 && encoder->extradata)
        extradata.assign(encoder->extradata, encoder->extradata + encoder->extradata_size);
    avcodec_free_context(&encoder);
    return extradata;
}

TEST_F(GetAVFileInfoTest, AnUnspecifiedHevcTransferIsReadFromTheParameterSets)
{
    const std::vector<std::uint8_t> extradata = pqHevcExtradata();
    ASSERT_FALSE(extradata.empty());
    // The transfer is 1 for PQ, found in the parameter sets, 2 for HLG, stated by the container,
    // and 0 when neither source names one.
    const struct {
        AVColorTransferCharacteristic container;
        bool withExtradata;
        int hdrTransfer;
    } cases[] = {
        { AVCOL_TRC_UNSPECIFIED, true, 1 },
        { AVCOL_TRC_ARIB_STD_B67, true, 2 }, // the container's own statement wins
        { AVCOL_TRC_UNSPECIFIED, false, 0 },
    };
    for (const auto& c : cases) {
        SHandMadeInput input;
        // Two seconds in FFmpeg's microsecond units. The stream itself has no duration, and with
        // none on the context either the probe would reject the input as invalid media.
        input.context->duration = 2000000;
        AVStream* stream = input.addStream(AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_HEVC);
        stream->time_base = { 1, 25 };
        stream->avg_frame_rate = { 25, 1 };
        stream->codecpar->width = 64;
        stream->codecpar->height = 64;
        stream->codecpar->color_trc = c.container;
        if (c.withExtradata) {
            // FFmpeg's parsers may read a little past the end of extradata, so the buffer needs
            // zeroed padding that is not counted in extradata_size.
            stream->codecpar->extradata
                = static_cast<std::uint8_t*>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            std::memcpy(stream->codecpar->extradata, extradata.data(), extradata.size());
            stream->codecpar->extradata_size = int(extradata.size());
        }
        SVxAVFileInfo info;
        ASSERT_EQ(VxGetAVFileInfoFFMpeg(input.context, true, CVxString(), 0, true, false, &info), VxResultSuccess);
        EXPECT_EQ(info.videoStreamInfo.hdrTransfer, c.hdrTransfer) << c.container << " " << c.withExtradata;
    }
}

TEST_F(GetAVFileInfoTest, AFileWithoutAnyDurationDescribesEachStream)
{
    // Neither the context nor its two streams get a duration, and there are no index entries, so
    // nothing is left from which a length could be worked out.
    SHandMadeInput input;
    AVStream* video = input.addStream(AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_H264);
    video->time_base = { 1, 25 };
    video->codecpar->width = 320;
    video->codecpar->height = 240;
    AVStream* audio = input.addStream(AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC);
    audio->time_base = { 1, 48000 };
    audio->codecpar->sample_rate = 48000;
    av_channel_layout_default(&audio->codecpar->ch_layout, 2);
    SVxAVFileInfo info;
    CVxString errorText;
    std::string log = debugOutputOf([&] {
        EXPECT_EQ(VxGetAVFileInfoFFMpeg(
                      input.context, true, CVxString::fromUtf8("nothing.mp4"), 0, true, true, &info, &errorText),
            VxResultInvalidMedia);
    });
    // The codec ids are taken from FFmpeg's own constants instead of being typed as numbers, so
    // the expected lines follow the headers in use.
    const std::string videoLine = "Stream 0 video stream codec id:" + std::to_string(AV_CODEC_ID_H264)
        + " w:320 h:240 Failed to determine media duration for nothing.mp4";
    const std::string audioLine = "Stream 1 audio stream codec id:" + std::to_string(AV_CODEC_ID_AAC)
        + " sr:48000 ch:2 Failed to determine media duration for nothing.mp4";
    EXPECT_NE(log.find("Failed to determine media duration for nothing.mp4"), std::string::npos) << log;
    EXPECT_NE(log.find(videoLine), std::string::npos) << log;
    // The text ends up with the last stream's line alone, so the video stream's line has to be
    // looked for in the log.
    EXPECT_EQ(errorText.toStdString(), audioLine);
}

TEST_F(GetAVFileInfoTest, AnIndexPastTheStatedDurationCountsFromTheStreamStart)
{
    // In the first case the index ends 1960 ms past the stated 1000 and the start of 2000 is
    // beyond the tolerance, so the length is 2000 + 1000 = 3000 ms. In the second the index ends
    // only 20 ms past, and the stated 1000 stands despite the start of 500. In the third the index
    // runs far past, but a start of 20 is too small to be added.
    const struct {
        std::int64_t startTime; // milliseconds, the stream's time base
        std::int64_t lastEntry;
        std::int64_t duration; // microseconds
    } cases[] = {
        { 2000, 2960, 3000000 }, { 500, 1020, 1000000 }, // an index that ends within 30 ms of the stated duration
        { 20, 2960, 1000000 }, // a start within the 30 ms
    };
    for (const auto& c : cases) {
        SHandMadeInput input;
        AVStream* stream = input.addStream(AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_H264);
        stream->time_base = { 1, 1000 };
        stream->avg_frame_rate = { 25, 1 };
        stream->codecpar->width = 64;
        stream->codecpar->height = 64;
        stream->start_time = c.startTime;
        stream->duration = 1000;
        // Two entries are enough: one at the start of the stream and one that sets where the index
        // ends.
        av_add_index_entry(stream, 0, c.startTime, 100, 0, AVINDEX_KEYFRAME);
        av_add_index_entry(stream, 100, c.lastEntry, 100, 0, 0);
        SVxAVFileInfo info;
        ASSERT_EQ(VxGetAVFileInfoFFMpeg(input.context, true, CVxString(), 0, true, false, &info), VxResultSuccess);
        EXPECT_EQ(info.videoStreamInfo.duration, c.duration) << c.startTime << " " << c.lastEntry;
    }
}

TEST_F(GetAVFileInfoTest, AtMostEightAudioStreamsAreDescribed)
{
    // One stream, exactly the limit, and one more than the limit.
    for (const int streams : { 1, 8, 9 }) {
        SHandMadeInput input;
        for (int i = 0; i < streams; ++i) {
            AVStream* audio = input.addStream(AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_PCM_S16LE);
            audio->time_base = { 1, 1000 };
            // Each stream is a millisecond longer than the one before, which makes it visible
            // whose length the file takes.
            audio->duration = 1000 + i;
            // The rate identifies the stream: with nine streams the last one described must show
            // 64000, the eighth, and not 72000, the ninth.
            audio->codecpar->sample_rate = 8000 * (i + 1);
            av_channel_layout_default(&audio->codecpar->ch_layout, 1);
        }
        SVxAVFileInfo info;
        ASSERT_EQ(VxGetAVFileInfoFFMpeg(input.context, true, CVxString(), 1, true, true, &info), VxResultSuccess);
        const int described = std::min(streams, 8);
        EXPECT_EQ(info.audioStreamCount, described) << streams;
        // The total stops at eight as well, so it does not reveal that a ninth stream was left
        // out.
        EXPECT_EQ(info.audioStreamTotal, described) << streams;
        EXPECT_EQ(info.audioStreamInfo[described - 1].sampleRate, 8000 * described);
        EXPECT_TRUE(info.audioStreamInfo[0].decoderAvailable);
        EXPECT_EQ(info.duration, 1000000); // the shortest
    }
}

TEST_F(GetAVFileInfoTest, KeyframeTimesComeFromTheIndex)
{
    STestVideoSpec media;
    media.frameCount = 20;
    media.gopSize = 5;
    media.bFrames = 2; // an index of decoding times that starts below zero
    const CVxString path = writeVideo("gop.mp4", media);

    IVxAVFileExtraInfo* out = nullptr;
    ASSERT_TRUE(VxGetAVFileExtraInfo(path, false, &out));
    CVxComPtr<IVxAVFileExtraInfo> plain(out);
    // Without the table the interval is still known, but a question about neighbouring keyframes
    // is refused.
    EXPECT_FALSE(plain->hasKeyframeTable());
    EXPECT_EQ(plain->getMaxKeyframeInterval(), 5);
    std::int64_t previous = 0;
    std::int64_t next = 0;
    EXPECT_FALSE(plain->getKeyframesAround(0, &previous, &next));
    // Both outputs are set to -1 even when the call returns false, so the zeros they started with
    // do not pass for times.
    EXPECT_EQ(previous, -1);
    EXPECT_EQ(next, -1);

    ASSERT_TRUE(VxGetAVFileExtraInfo(path, true, &out));
    CVxComPtr<IVxAVFileExtraInfo> table(out);
    EXPECT_TRUE(table->hasKeyframeTable());
    // Twenty frames in groups of five put keyframes at frames 0, 5, 10 and 15.
    const std::int64_t key[] = { VxTestFrameTime(media, 0), VxTestFrameTime(media, 5), VxTestFrameTime(media, 10),
        VxTestFrameTime(media, 15) };
    // The previous keyframe may lie exactly at the asked time, while the next one must be later.
    // Asking at key[1] gives key[1] and key[2]; one microsecond earlier gives key[0] and key[1]. A
    // side without a keyframe gives -1, and the call still succeeds.
    const struct {
        std::int64_t time;
        std::int64_t previous;
        std::int64_t next;
    } around[] = {
        { key[0], key[0], key[1] },
        { key[1] - 1, key[0], key[1] },
        { key[1], key[1], key[2] },
        { key[3] + 1, key[3], -1 },
        { key[0] - 1, -1, key[0] },
    };
    for (const auto& c : around) {
        ASSERT_TRUE(table->getKeyframesAround(c.time, &previous, &next));
        EXPECT_EQ(previous, c.previous) << c.time;
        EXPECT_EQ(next, c.next) << c.time;
    }

    void* asInterface = nullptr;
    ASSERT_EQ(table->QueryInterface(IID_IVxAVFileExtraInfo, &asInterface), VxResultSuccess);
    EXPECT_EQ(asInterface, table.get());
    // Gives back the reference that QueryInterface added; the smart pointer keeps its own.
    table->Release();
    // Separately built callers ask for the interface by these sixteen bytes, so a changed
    // identifier would cut them off. They are compared as two words in the machine's byte order.
    const std::uint64_t words[2] = { 0x428ac6d8e75e4fdfULL, 0x25c262280d1b51b6ULL };
    EXPECT_EQ(std::memcmp(&IID_IVxAVFileExtraInfo, words, sizeof words), 0);

    // A missing file, an animation's suffix, an empty path and a null output pointer each give
    // false.
    EXPECT_FALSE(VxGetAVFileExtraInfo(folder.pathOf("missing.mp4"), false, &out));
    EXPECT_FALSE(VxGetAVFileExtraInfo(CVxString::fromUtf8("a.CAF"), false, &out));
    EXPECT_FALSE(VxGetAVFileExtraInfo(CVxString(), false, &out));
    EXPECT_FALSE(VxGetAVFileExtraInfo(path, false, nullptr));
}

TEST_F(GetAVFileInfoTest, CodecClassAndBitDepthFollowTheStream)
{
    const struct {
        const char* name;
        std::vector<std::string> codec; // ffmpeg's output options
        // The MP4 demuxer leaves the pixel format unknown until the streams are analysed; the
        // stream's configuration record tells 10-bit streams without it.
        int probeFlags;
        // HEVC has two values: the hev1 tag, which these MP4 files get unless told otherwise, has
        // its own, while hvc1 and Matroska files share the plain one. ProRes and FFV1 fall under
        // the common other value.
        int codecType;
        // Depths of 9 and 10 bits are reported as they are, while the 12-bit HEVC and 16-bit FFV1
        // files come out as 8. The depth is read even for codecs of the other class, as ProRes
        // shows with 10.
        int bitDepth;
    } cases[] = {
        { "h264.mp4", { "-c:v", "libx264", "-pix_fmt", "yuv420p" }, 0, VxVideoCodecH264, 8 },
        { "h264-10.mp4", { "-c:v", "libx264", "-pix_fmt", "yuv420p10le" }, VxProbeAnalyseStreams, VxVideoCodecH264,
            10 },
        { "hevc.mkv", { "-c:v", "libx265", "-pix_fmt", "yuv420p" }, 0, VxVideoCodecHevc, 8 },
        { "hevc-10.mkv", { "-c:v", "libx265", "-pix_fmt", "yuv420p10le" }, 0, VxVideoCodecHevc, 10 },
        { "hevc-444-10.mkv", { "-c:v", "libx265", "-pix_fmt", "yuv444p10le" }, 0, VxVideoCodecHevc, 10 },
        { "hevc-12.mkv", { "-c:v", "libx265", "-pix_fmt", "yuv420p12le" }, 0, VxVideoCodecHevc, 8 },
        { "hev1.mp4", { "-c:v", "libx265", "-pix_fmt", "yuv420p10le" }, VxProbeAnalyseStreams, VxVideoCodecHevcHev1,
            10 },
        { "hev1-10.mp4", { "-c:v", "libx265", "-pix_fmt", "yuv420p10le" }, 0, VxVideoCodecHevcHev1, 10 },
        { "h264-10-unanalysed.mp4", { "-c:v", "libx264", "-pix_fmt", "yuv420p10le" }, 0, VxVideoCodecH264, 10 },
        { "hvc1.mp4", { "-c:v", "libx265", "-tag:v", "hvc1" }, 0, VxVideoCodecHevc, 8 },
        { "prores.mov", { "-c:v", "prores_ks", "-profile:v", "standard" }, 0, VxVideoCodecOther, 10 },
        { "prores-4444.mov", { "-c:v", "prores_ks", "-profile:v", "4444" }, 0, VxVideoCodecOther, 10 },
        { "ffv1-9.mkv", { "-c:v", "ffv1", "-pix_fmt", "yuv420p9le" }, 0, VxVideoCodecOther, 9 },
        { "ffv1-16.mkv", { "-c:v", "ffv1", "-pix_fmt", "yuv420p16le" }, 0, VxVideoCodecOther, 8 },
        { "mpeg4.mp4", { "-c:v", "mpeg4" }, 0, VxVideoCodecMpeg4, 8 },
        { "vp8.webm", { "-c:v", "libvpx" }, 0, VxVideoCodecVp8, 8 },
        { "vp9-10.webm", { "-c:v", "libvpx-vp9", "-pix_fmt", "yuv420p10le" }, 0, VxVideoCodecVp9, 10 },
        { "wmv2.avi", { "-c:v", "wmv2" }, 0, VxVideoCodecWmv, 8 },
        { "mpeg1.mpg", { "-c:v", "mpeg1video", "-f", "mpeg" }, 0, VxVideoCodecMpeg1, 8 },
        { "mpeg2.mpg", { "-c:v", "mpeg2video", "-f", "vob" }, 0, VxVideoCodecMpeg2, 8 },
        { "mjpeg.avi", { "-c:v", "mjpeg", "-pix_fmt", "yuvj420p" }, 0, VxVideoCodecMjpeg, 8 },
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments { "-f", "lavfi", "-i", "testsrc=size=64x64:rate=25", "-frames:v", "5" };
        // ffmpeg applies options to the file named after them, so the codec's options have to
        // stand between the input and the output name.
        arguments.insert(arguments.end(), c.codec.begin(), c.codec.end());
        arguments.push_back(folder.bytesOf(c.name));
        ASSERT_TRUE(RunFFmpeg(arguments)) << c.name;
        SVxAVFileInfo info;
        CVxString errorText;
        ASSERT_TRUE(VxGetAVFileInfo(folder.pathOf(c.name), &info, c.probeFlags, &errorText))
            << c.name << " " << errorText.toStdString();
        ASSERT_EQ(info.videoStreamCount, 1) << c.name;
        EXPECT_EQ(info.videoStreamInfo.codecType, c.codecType) << c.name;
        EXPECT_EQ(info.videoStreamInfo.componentBitDepth, c.bitDepth) << c.name;
        EXPECT_EQ(info.videoStreamInfo.width, 64) << c.name;
    }
}

TEST_F(GetAVFileInfoTest, IndexTimesBeyondThirtyTwoBitsKeepTheirValue)
{
    // An hour late in microsecond ticks: every index time passes 2^31.
    constexpr std::int64_t kStart = 3600000000LL;
    // The track also ticks in microseconds, so index values and record times are the same numbers
    // and need no conversion.
    constexpr std::int64_t kFrame = 40000;
    ASSERT_TRUE(
        RunFFmpeg({ "-f", "lavfi", "-i", "testsrc=size=64x64:rate=25", "-frames:v", "20", "-c:v", "libx264", "-bf", "0",
            "-g", "5", "-output_ts_offset", "3600", "-video_track_timescale", "1000000", folder.bytesOf("late.mp4") }));
    const CVxString path = folder.pathOf("late.mp4");

    // The index reaches past the stated duration, so the duration counts from the stream start.
    SVxAVFileInfo info;
    ASSERT_TRUE(VxGetAVFileInfo(path, &info, 0));
    // 3600000000 + 20 * 40000 = 3600800000, well beyond what a signed 32-bit value can hold.
    EXPECT_EQ(info.videoStreamInfo.duration, kStart + 20 * kFrame);

    IVxAVFileExtraInfo* out = nullptr;
    ASSERT_TRUE(VxGetAVFileExtraInfo(path, true, &out));
    CVxComPtr<IVxAVFileExtraInfo> table(out);
    EXPECT_EQ(table->getMaxKeyframeInterval(), 5);
    for (const int key : { 0, 5, 10, 15 }) {
        const std::int64_t time = kStart + key * kFrame;
        std::int64_t previous = 0;
        std::int64_t next = 0;
        ASSERT_TRUE(table->getKeyframesAround(time, &previous, &next)) << key;
        EXPECT_EQ(previous, time) << key;
        // For frame 10 the question is asked at 3600400000 and the next keyframe is at 3600600000.
        // Frame 15 is the last keyframe, so nothing follows it.
        EXPECT_EQ(next, key < 15 ? time + 5 * kFrame : -1) << key;
    }
}

} // namespace
