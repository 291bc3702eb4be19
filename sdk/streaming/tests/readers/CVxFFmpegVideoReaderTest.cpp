/*
 * Runs the FFmpeg video reader over generated clips in several codecs and containers and checks
 * which frame each read gives, at what time and with what result code. A test describes a clip in
 * an STestVideoSpec, mediaFile turns it into a path, and open makes the reader from the fixture's
 * factory. Sequential reads, seeks and reads at a time share the reader's position, so many tests
 * depend on the order of their calls. Later tests cover damaged, unusable and oversized files, and
 * those that change the log level or the pixel limit touch settings outside the reader.
 */
#include "../encoding/WriterTesting.h"
#include "CTemporaryFolder.h"
#include "CVxElapsedTimer.h"
#include "CTestResourceBundle.h"
#include "VxGetAVFileInfo.h"
#include "VxImagePixelLimit.h"
#include "VxPixelFormat.h"
#include "VxReaderTesting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// In microseconds. At 25 frames a second frames are 40000 apart, so the tolerance absorbs rounding
// of timestamps without reaching the next frame.
constexpr std::int64_t kTolerance = 1000;

struct SCodecCase {
    const char* name;
    STestVideoSpec media;
};

// Leaves frame count, size and group length at the spec's defaults. The tests rely on these: 25
// frames of 320x240 that last one second.
STestVideoSpec specOf(ETestVideoCodec codec, int bFrames, const char* container = "mp4")
{
    STestVideoSpec media;
    media.codec = codec;
    media.bFrames = bFrames;
    media.container = container;
    return media;
}

std::vector<SCodecCase> codecCases()
{
    // Uneven frame times show a reader that works out a frame's time from its number and a fixed
    // rate, which the constant-rate cases cannot.
    STestVideoSpec variable = specOf(ETestVideoCodec::H264, 2);
    variable.variableFrameRate = true;
    variable.container = "matroska";
    return {
        { "h264.mp4", specOf(ETestVideoCodec::H264, 0) },
        { "h264-b.mp4", specOf(ETestVideoCodec::H264, 2) },
        { "hevc-b.mp4", specOf(ETestVideoCodec::Hevc, 2) },
        { "mpeg4-b.mp4", specOf(ETestVideoCodec::Mpeg4, 2) },
        { "vp9.webm", specOf(ETestVideoCodec::Vp9, 0, "webm") },
        { "h264.ts", specOf(ETestVideoCodec::H264, 2, "mpegts") },
        { "h264-vfr.mkv", variable },
    };
}

// The frame a read at a time gives: the first that starts no earlier than the time less the
// tolerance, or the last frame.
int frameAt(const STestVideoSpec& media, std::int64_t time)
{
    int frame = 0;
    // At 40000 a frame, time 45000 passes frame 0 (1000 < 45000) and frame 1 (41000 < 45000) and
    // stops at frame 2 (81000). Time 41000 stops at frame 1, since the comparison is strict. The
    // first condition keeps the result on the last frame for any later time.
    while (frame + 1 < media.frameCount && VxTestFrameTime(media, frame) + kTolerance < time)
        ++frame;
    return frame;
}

using FFmpegVideoReaderTest = ReaderTest;

// With B frames the packets are stored in another order than they are shown, so numbers that rise
// by one prove the reader gives frames in display order and drops none, including those the
// decoder still holds when the file ends.
TEST_F(FFmpegVideoReaderTest, ReadsEveryFrameInOrderWithItsTime)
{
    for (const SCodecCase& c : codecCases()) {
        CVxComPtr<IVxVideoFileReader> reader = open(mediaFile(c.name, c.media));
        ASSERT_TRUE(reader) << c.name;
        EXPECT_EQ(reader->getCapabilities(), 6);
        EXPECT_EQ(reader->getVideoStreamCount(), 1);
        const SVxVideoReadRequest request;
        for (int i = 0; i < c.media.frameCount; ++i) {
            IVxVideoFrame* out = nullptr;
            ASSERT_EQ(reader->getNextVideoFrame({}, 0, &request, &out), VxResultSuccess) << c.name << " frame " << i;
            CVxComPtr<IVxVideoFrame> frame(out);
            EXPECT_EQ(frameNumberOf(frame.get()), i) << c.name;
            // MPEG-TS muxers delay every time; the reader counts from the file's start.
            EXPECT_NEAR(double(frame->GetStreamTime()), double(VxTestFrameTime(c.media, i)), 1000.0)
                << c.name << " frame " << i;
        }
        // Reading past the last frame is an end of stream, not a failure, and hands out no frame.
        // A read at a time past the end behaves differently and gives the last frame.
        IVxVideoFrame* out = nullptr;
        EXPECT_EQ(reader->getNextVideoFrame({}, 0, &request, &out), VxResultEndOfStream) << c.name;
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(FFmpegVideoReaderTest, RandomAccessFindsTheFrameShowingATime)
{
    for (const SCodecCase& c : codecCases()) {
        CVxComPtr<IVxVideoFileReader> reader = open(mediaFile(c.name, c.media));
        ASSERT_TRUE(reader) << c.name;
        // For the constant-rate clips this is 24 * 40000 = 960000. The times below then ask for
        // frames 0, 8, 10, 24, 12, 1, 23 and 0: last / 3 + 45000 = 365000 lies past frame 9 at
        // 360000 and so gives frame 10.
        const std::int64_t last = VxTestFrameTime(c.media, c.media.frameCount - 1);
        // Forward within a group, back across groups, a jump to the end and back to the start.
        for (std::int64_t time : { std::int64_t(0), last / 3, last / 3 + 45000, last, last / 2, std::int64_t(5000),
                 last - 41000, std::int64_t(0) }) {
            IVxVideoFrame* out = nullptr;
            ASSERT_EQ(reader->getVideoFrameAtTime(time, kTolerance, {}, 0, nullptr, &out), VxResultSuccess)
                << c.name << " at " << time;
            CVxComPtr<IVxVideoFrame> frame(out);
            const int expected = frameAt(c.media, time);
            EXPECT_EQ(frameNumberOf(frame.get()), expected) << c.name << " at " << time;
            EXPECT_EQ(frame->GetStreamTime(), VxTestFrameTime(c.media, expected)) << c.name << " at " << time;
        }
    }
}

// MPEG-TS seeks land imprecisely; the reader searches the key frame backward a second at a time.
TEST_F(FFmpegVideoReaderTest, MpegTsRandomAccess)
{
    STestVideoSpec media = specOf(ETestVideoCodec::H264, 2, "mpegts");
    media.frameCount = 100;
    CVxComPtr<IVxVideoFileReader> reader = open(mediaFile("h264-long.ts", media));
    ASSERT_TRUE(reader);
    IVxVideoFrame* out = nullptr;
    // The first frame's own time is measured here instead of assumed, and added to each target
    // below. The temporary pointer in the next statement lets go of the frame, so out must not be
    // used again until another read has filled it.
    ASSERT_EQ(reader->getNextVideoFrame({}, 0, nullptr, &out), VxResultSuccess);
    // The muxer delays every time by the same amount.
    const std::int64_t shift = CVxComPtr<IVxVideoFrame>(out)->GetStreamTime();
    // A long jump forward, one back, a single step, a jump near the start, the last frame and the
    // middle, all on one reader, so each search starts from a different position.
    for (int i : { 80, 30, 31, 2, 99, 50 }) {
        ASSERT_EQ(reader->getVideoFrameAtTime(shift + VxTestFrameTime(media, i), kTolerance, {}, 0, nullptr, &out),
            VxResultSuccess)
            << i;
        CVxComPtr<IVxVideoFrame> frame(out);
        EXPECT_EQ(frameNumberOf(frame.get()), i);
    }
}

// A transport stream cut between key frames begins with pictures that cannot be decoded; a read of
// its start gives the first key frame, not the one after it.
TEST_F(FFmpegVideoReaderTest, AStreamCutBetweenKeyFramesStartsAtItsFirstKeyFrame)
{
    STestVideoSpec media = specOf(ETestVideoCodec::H264, 0, "mpegts");
    media.frameCount = 75;
    // Key frames fall on 0, 25 and 50. The cut at 0.4 seconds is frame 10, so frames 10 to 24 are
    // in the file without the key frame they build on, and 25 is the first that can be decoded. An
    // answer of 50 would mean the reader skipped a usable key frame.
    media.gopSize = 25;
    const CVxString whole = mediaFile("whole.ts", media);
    CTemporaryFolder folder;
    // Stream copy from frame 10 on, the frames before the next key frame kept.
    ASSERT_TRUE(
        RunFFmpeg({ "-i", whole.toStdString(), "-ss", "0.4", "-c", "copy", "-copyinkf", folder.bytesOf("cut.ts") }));
    CVxComPtr<IVxVideoFileReader> reader = open(folder.pathOf("cut.ts"));
    ASSERT_TRUE(reader);
    IVxVideoFrame* out = nullptr;
    ASSERT_EQ(reader->getVideoFrameAtTime(0, kTolerance, {}, 0, nullptr, &out), VxResultSuccess);
    CVxComPtr<IVxVideoFrame> frame(out);
    EXPECT_EQ(frameNumberOf(frame.get()), 25);
}

// One late packet stamped twenty hours on stretches a one-second stream over those hours; the
// search for the key frame before a time in them steps back a second at a time through all of
// them, reading the whole file at each step, unless the seek's reading is bounded.
TEST_F(FFmpegVideoReaderTest, ASeekIntoADamagedTransportStreamEndsQuickly)
{
    STestVideoSpec media = specOf(ETestVideoCodec::H264, 0, "mpegts");
    media.frameCount = 25;
    const CVxString whole = mediaFile("whole.ts", media);
    CTemporaryFolder folder;
    // The filter adds 90000 * 72000 ticks of the 90 kHz transport clock, 72000 seconds or twenty
    // hours, to packets from number 20 on. The sum, 6480000000, stays below the 33-bit timestamp
    // limit of 8589934592, so the times do not wrap. The backslashes keep FFmpeg from taking the
    // commas as separators between filters.
    ASSERT_TRUE(RunFFmpeg({ "-i", whole.toStdString(), "-c", "copy", "-bsf:v",
        "setts=ts=if(gte(N\\,20)\\,TS+90000*72000\\,TS)", folder.bytesOf("stretched.ts") }));
    CVxComPtr<IVxVideoFileReader> reader = open(folder.pathOf("stretched.ts"));
    ASSERT_TRUE(reader);
    // Started after the file is open, so that only the read is measured.
    CVxElapsedTimer timer;
    timer.start();
    IVxVideoFrame* out = nullptr;
    // 36000 seconds is ten hours, the middle of the gap, where no packet is near. The result is
    // not checked, as the test is about the time taken; the pointer below releases a frame if one
    // came.
    reader->getVideoFrameAtTime(std::int64_t(36000) * 1000000, kTolerance, {}, 0, nullptr, &out);
    CVxComPtr<IVxVideoFrame> frame(out);
    // Unbounded it read for half a minute.
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST_F(FFmpegVideoReaderTest, SeekThenNextContinuesThere)
{
    const STestVideoSpec media = specOf(ETestVideoCodec::H264, 2);
    CVxComPtr<IVxVideoFileReader> reader = open(mediaFile("h264-b.mp4", media));
    ASSERT_TRUE(reader);
    // Forward into the clip, back, then close to the end. From 22 the three reads give 22, 23 and
    // 24, the last frame; the second loop condition keeps a later start from running past the end.
    for (int start : { 17, 3, 22 }) {
        // The seek hands out no frame itself; the next read must give the target, not the key
        // frame from which decoding had to begin.
        ASSERT_EQ(reader->seek(VxTestFrameTime(media, start), kTolerance, 0, 0), VxResultSuccess);
        for (int i = start; i < start + 3 && i < media.frameCount; ++i) {
            IVxVideoFrame* out = nullptr;
            ASSERT_EQ(reader->getNextVideoFrame({}, 0, nullptr, &out), VxResultSuccess);
            CVxComPtr<IVxVideoFrame> frame(out);
            EXPECT_EQ(frameNumberOf(frame.get()), i) << "after a seek to " << start;
        }
    }
}

TEST_F(FFmpegVideoReaderTest, ATargetPastTheEndGivesTheLastFrame)
{
    const STestVideoSpec media = specOf(ETestVideoCodec::H264, 2);
    CVxComPtr<IVxVideoFileReader> reader = open(mediaFile("h264-b.mp4", media));
    IVxVideoFrame* out = nullptr;
    // Sixty seconds into a one-second clip: a read at a time holds on the last frame and succeeds,
    // where getNextVideoFrame would report the end of the stream.
    ASSERT_EQ(reader->getVideoFrameAtTime(60000000, kTolerance, {}, 0, nullptr, &out), VxResultSuccess);
    CVxComPtr<IVxVideoFrame> frame(out);
    EXPECT_EQ(frameNumberOf(frame.get()), media.frameCount - 1);
}

TEST_F(FFmpegVideoReaderTest, StreamInformation)
{
    STestVideoSpec media = specOf(ETestVideoCodec::Hevc, 0);
    media.rotation = 90;
    CVxComPtr<IVxVideoFileReader> reader = open(mediaFile("hevc-rotated.mp4", media));
    ASSERT_TRUE(reader);
    SVxVideoStreamInfo info;
    ASSERT_EQ(reader->getVideoStreamInfo(0, &info), VxResultSuccess);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    EXPECT_EQ(info.codecType, VxVideoCodecHevcHev1); // FFmpeg tags HEVC in mp4 "hev1"
    // Rotation is counted in quarter turns, so 90 degrees is 1.
    EXPECT_EQ(info.displayRotation, 1);
    // The integer division accepts any form of the rate, 25/1 as well as 12800/512.
    EXPECT_EQ(info.frameRate.num / info.frameRate.den, 25);
    EXPECT_EQ(info.componentBitDepth, 8);
    EXPECT_NEAR(double(info.duration), 1000000.0, 1000.0);

    IVxVideoFrame* out = nullptr;
    // The fourth argument asks for one more quarter turn, which the frame adds to the stream's
    // own: 1 + 1 = 2.
    ASSERT_EQ(reader->getVideoFrameAtTime(0, kTolerance, {}, 1, nullptr, &out), VxResultSuccess);
    CVxComPtr<IVxVideoFrame> frame(out);
    EXPECT_EQ(frame->GetDisplayRotation(), 2); // the asked turn and the stream's

    // A value no stream here has, to show that a failed call clears the structure and does not
    // leave the caller with old data.
    info.width = 7;
    EXPECT_EQ(reader->getVideoStreamInfo(1, &info), VxResultInvalidArgument);
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(reader->getVideoStreamInfo(0, nullptr), VxResultNullPointer);
    EXPECT_EQ(reader->getNextVideoFrame({}, 0, nullptr, nullptr), VxResultNullPointer);
}

TEST_F(FFmpegVideoReaderTest, TenBitFramesAreConvertedUnlessHighBitDepthIsEnabled)
{
    STestVideoSpec media = specOf(ETestVideoCodec::Hevc, 0);
    media.tenBit = true;
    const CVxString path = mediaFile("hevc-10bit.mp4", media);
    CVxSettingsMap enabled;
    // The key's presence is the switch, even with false.
    enabled.emplace(CVxString::fromUtf8("reader-enable-high-bit-depth-video-frame"), CVxVariant(false));
    const struct {
        CVxSettingsMap settings;
        int format;
    } cases[] = { { {}, VxPixelFormatYUV420P }, { enabled, VxPixelFormatYUV420P10LE } };
    // The same file is opened twice and only the settings differ, so the pixel format can depend
    // on nothing else.
    for (const auto& c : cases) {
        CVxComPtr<IVxVideoFileReader> reader = open(path, c.settings);
        ASSERT_TRUE(reader);
        SVxVideoStreamInfo info;
        reader->getVideoStreamInfo(0, &info);
        // The stream information reports the file's own depth in both cases; the conversion to 8
        // bits changes only the frames given out.
        EXPECT_EQ(info.componentBitDepth, 10);
        IVxVideoFrame* out = nullptr;
        ASSERT_EQ(reader->getVideoFrameAtTime(400000, kTolerance, {}, 0, nullptr, &out), VxResultSuccess);
        CVxComPtr<IVxVideoFrame> frame(out);
        EXPECT_EQ(frame->GetPixelFormat(), c.format);
        EXPECT_EQ(frameNumberOf(frame.get()), 10);
    }
}

TEST_F(FFmpegVideoReaderTest, FieldModeGivesBothFieldsHalfAFrameApart)
{
    STestVideoSpec media = specOf(ETestVideoCodec::H264, 0);
    media.interlaced = true;
    CVxComPtr<IVxVideoFileReader> reader = open(mediaFile("h264-interlaced.mp4", media));
    ASSERT_TRUE(reader);
    const SVxVideoReadRequest request = requestOf(SVxVideoReadRequest::FieldMode);
    for (int i = 0; i < 3; ++i) {
        // Each field carries its own picture number and time. Frame 2, field 1 is picture 2 * 2 +
        // 1 = 5 at 80000 + 20000 = 100000.
        for (int field = 0; field < 2; ++field) {
            IVxVideoFrame* out = nullptr;
            ASSERT_EQ(reader->getNextVideoFrame({}, 0, &request, &out), VxResultSuccess);
            CVxComPtr<IVxVideoFrame> frame(out);
            EXPECT_EQ(frameNumberOf(frame.get()), 2 * i + field) << "frame " << i << " field " << field;
            EXPECT_EQ(frame->GetStreamTime(), VxTestFrameTime(media, i) + field * 20000);
        }
    }
    // Without field mode the frame comes whole.
    IVxVideoFrame* out = nullptr;
    // Six field reads have used up frames 0 to 2 completely, so the next read starts cleanly at
    // frame 3, time 120000. The mode belongs to each request and not to the reader.
    ASSERT_EQ(reader->getNextVideoFrame({}, 0, nullptr, &out), VxResultSuccess);
    CVxComPtr<IVxVideoFrame> whole(out);
    EXPECT_EQ(whole->GetStreamTime(), VxTestFrameTime(media, 3));
}

// A clip's time 0 is its first frame, whatever the container's start time.
TEST_F(FFmpegVideoReaderTest, StartTimesAreTakenOff)
{
    const struct {
        const char* name;
        const char* container;
        std::int64_t start;
    } cases[] = { { "start12.mkv", "matroska", 12000000 }, { "start8.mkv", "matroska", 8000000 },
        { "start3.ts", "mpegts", 3000000 } };
    for (const auto& c : cases) {
        STestVideoSpec media = specOf(ETestVideoCodec::H264, 0, c.container);
        // The container's first timestamp. Time 0 must still give frame 0 and the frame must
        // report 0, so the start is taken off in both directions: when looking up the target and
        // when stamping the frame.
        media.startTime = c.start;
        CVxComPtr<IVxVideoFileReader> reader = open(mediaFile(c.name, media));
        ASSERT_TRUE(reader) << c.name;
        IVxVideoFrame* out = nullptr;
        ASSERT_EQ(reader->getVideoFrameAtTime(0, kTolerance, {}, 0, nullptr, &out), VxResultSuccess);
        CVxComPtr<IVxVideoFrame> frame(out);
        EXPECT_EQ(frameNumberOf(frame.get()), 0) << c.name;
        EXPECT_EQ(frame->GetStreamTime(), 0) << c.name;
    }
}

TEST_F(FFmpegVideoReaderTest, AllIntraStreamsDecodeForwardEvenInReverse)
{
    STestVideoSpec media = specOf(ETestVideoCodec::H264, 0);
    // Every frame is a key frame and can be decoded by itself, so going backward needs no group
    // decoded ahead of time. The reads below jump back, step back by one and jump again.
    media.gopSize = 1;
    CVxComPtr<IVxVideoFileReader> reader = open(mediaFile("h264-intra.mp4", media));
    ASSERT_TRUE(reader);
    const SVxVideoReadRequest reverse = requestOf(SVxVideoReadRequest::Reverse);
    for (int i : { 20, 12, 11, 3 }) {
        IVxVideoFrame* out = nullptr;
        ASSERT_EQ(
            reader->getVideoFrameAtTime(VxTestFrameTime(media, i), kTolerance, {}, 0, &reverse, &out), VxResultSuccess);
        CVxComPtr<IVxVideoFrame> frame(out);
        EXPECT_EQ(frameNumberOf(frame.get()), i);
    }
}

TEST_F(FFmpegVideoReaderTest, ResourceBundleMediaOpensThroughCustomIO)
{
    const STestVideoSpec media = specOf(ETestVideoCodec::H264, 2);
    // The clip's bytes are copied unchanged into memory, hence the binary mode, and registered as
    // a resource, so that the reader has no file of that name on disk to open.
    std::ifstream file(mediaFile("h264-b.mp4", media).toUtf8().constData(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    CTestResourceBundle bundle({ { "readers/clip.mp4", bytes.str() } }, 2, false);
    ASSERT_TRUE(bundle.registerData());
    CVxComPtr<IVxVideoFileReader> reader = open(CVxString::fromUtf8(":/readers/clip.mp4"));
    ASSERT_TRUE(reader);
    IVxVideoFrame* out = nullptr;
    ASSERT_EQ(
        reader->getVideoFrameAtTime(VxTestFrameTime(media, 13), kTolerance, {}, 0, nullptr, &out), VxResultSuccess);
    CVxComPtr<IVxVideoFrame> frame(out);
    EXPECT_EQ(frameNumberOf(frame.get()), 13);
    // The reader goes first, because it reads from the bundle's data and must not hold on to it
    // when the data is unregistered.
    reader.reset();
    EXPECT_TRUE(bundle.unregisterData());
}

TEST_F(FFmpegVideoReaderTest, AnInterruptAbandonsTheRead)
{
    const STestVideoSpec media = specOf(ETestVideoCodec::H264, 2);
    CVxComPtr<IVxVideoFileReader> reader = open(mediaFile("h264-b.mp4", media));
    // Set only after the file is open, so the interruption meets the reads and not the opening.
    interrupt->setInterruption(true);
    IVxVideoFrame* out = nullptr;
    EXPECT_EQ(reader->getVideoFrameAtTime(600000, kTolerance, {}, 0, nullptr, &out), VxResultInterrupted);
    EXPECT_EQ(reader->seek(300000, kTolerance, 0, 0), VxResultInterrupted);
    EXPECT_TRUE(interrupt->wasHit());
    // An interrupted call must leave the reader usable: the same read on the same reader now
    // succeeds, and 600000 / 40000 gives frame 15.
    interrupt->setInterruption(false);
    ASSERT_EQ(reader->getVideoFrameAtTime(600000, kTolerance, {}, 0, nullptr, &out), VxResultSuccess);
    CVxComPtr<IVxVideoFrame> frame(out);
    EXPECT_EQ(frameNumberOf(frame.get()), 15);
}

// A side beyond what the stream's first look measures sends the reader back for the stream
// information, which FFmpeg must not be asked for twice: with the media probe's record and without,
// whichever containers asked for it already.
TEST_F(FFmpegVideoReaderTest, VeryWidePicturesOpenAndDecode)
{
    for (const char* container : { "matroska", "mp4", "mpegts" }) {
        STestVideoSpec media = specOf(ETestVideoCodec::H264, 0, container);
        media.width = 15376;
        media.height = 64;
        // Two frames are enough, since the test is about opening the stream and decoding its first
        // picture.
        media.frameCount = 2;
        const CVxString path = mediaFile(std::string("wide.") + container, media);
        SVxAVFileInfo probed {};
        ASSERT_TRUE(VxGetAVFileInfo(path, &probed, 0)) << container;
        const SVxAVFileInfo* const records[] = { nullptr, &probed };
        for (const SVxAVFileInfo* info : records) {
            SCOPED_TRACE(std::string(container) + (info ? " with" : " without") + " the probe's record");
            IVxVideoFileReader* made = nullptr;
            // The factory is called directly because the probe's record has to be passed in; a
            // null record leaves the reader to find out everything itself.
            ASSERT_EQ(factory->createReader(path, {}, 0, info, &made), VxResultSuccess);
            const CVxComPtr<IVxVideoFileReader> reader(made);
            IVxVideoFrame* out = nullptr;
            ASSERT_EQ(reader->getNextVideoFrame({}, 0, nullptr, &out), VxResultSuccess);
            const CVxComPtr<IVxVideoFrame> frame(out);
            EXPECT_EQ(frameNumberOf(frame.get()), 0);
        }
    }
}

TEST_F(FFmpegVideoReaderTest, FilesWithoutUsableVideoAreRefused)
{
    CTemporaryFolder folder;
    ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.m4a"), 48000, 2, 500));
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 64, 48));
    // The audio file opens but has no video stream, so it fails a step later than the others and
    // with another message. Noise, an empty file and a missing one all fail on opening.
    const struct {
        CVxString path;
        const char* message;
    } cases[] = {
        { folder.pathOf("tone.m4a"), "Failed to find best video stream for " },
        { folder.makeFile("noise.mp4", std::string(4096, '\x07')), "avformat_open_input() failed for " },
        { folder.makeFile("empty.mp4", ""), "avformat_open_input() failed for " },
        { folder.pathOf("missing.mp4"), "avformat_open_input() failed for " },
    };
    // Set before the captured calls, as the cases are told apart by the messages in the log; the
    // result code is the same for all of them.
    VxSetLogLevel(3);
    for (const auto& c : cases) {
        const std::string output = debugOutputOf([&] { EXPECT_EQ(tryOpen(c.path), VxResultFailure) << c.message; });
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    IVxVideoFileReader* reader = nullptr;
    // A null output pointer gets its own code, although this file would be refused with
    // VxResultFailure anyway.
    EXPECT_EQ(factory->createReader(folder.pathOf("tone.m4a"), {}, 0, nullptr, nullptr), VxResultNullPointer);
    EXPECT_EQ(reader, nullptr);
}

// An animated GIF plays through FFmpeg, whose decoder draws every picture on the whole screen: one
// whose screen is above the pixel limit is refused as a still of its size is.
TEST_F(FFmpegVideoReaderTest, AnAnimatedGifAboveThePixelLimitIsRefusedAsItsStillWouldBe)
{
    CTemporaryFolder folder;
    ASSERT_TRUE(
        RunFFmpeg({ "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-frames:v", "3", folder.bytesOf("anim.gif") }));
    VxSetLogLevel(3);
    // 64 * 48 = 3072 pixels. A limit of 3072 lets the GIF in and 3071 refuses it, which pins the
    // limit as inclusive.
    for (const std::uint64_t limit : { std::uint64_t(64 * 48), std::uint64_t(64 * 48 - 1) }) {
        SCOPED_TRACE(limit);
        VxSetLargestImagePixels(limit);
        VxResult opened = VxResultFailure;
        const std::string output = debugOutputOf([&] { opened = tryOpen(folder.pathOf("anim.gif")); });
        const bool within = limit >= 64 * 48;
        EXPECT_EQ(opened == VxResultSuccess, within);
        EXPECT_EQ(output.find("Image size 64x48 is too large!") != std::string::npos, !within) << output;
    }
    // The limit is not tied to a reader or factory, so it would carry over into later tests. The
    // loop above uses only EXPECT checks; a failing ASSERT there would leave the test before this
    // line.
    VxSetLargestImagePixels(kVxDefaultLargestImagePixels);
}

TEST_F(FFmpegVideoReaderTest, FactoryNeedsAResourceManager)
{
    IVxVideoFileReaderFactory* made = nullptr;
    // Without a resource manager the call fails and leaves the output null, so a caller has
    // nothing to release.
    EXPECT_EQ(CreateFFmpegVideoReaderFactory(nullptr, 0, nullptr, &made), VxResultNullPointer);
    EXPECT_EQ(made, nullptr);
    IVxVideoFileReaderFactory* same = nullptr;
    ASSERT_EQ(factory->QueryInterface(IID_IVxVideoFileReaderFactory, reinterpret_cast<void**>(&same)), VxResultSuccess);
    EXPECT_EQ(same, factory.get());
    // QueryInterface added a reference for the raw pointer, which must be given back by hand; the
    // fixture's factory keeps its own.
    same->Release();
}

} // namespace
