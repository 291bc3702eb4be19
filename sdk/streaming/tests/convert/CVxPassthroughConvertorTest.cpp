#include "PassthroughTesting.h"
#include "VxGetAVFileInfo.h"
#include "WriterTesting.h"

#include <QDateTime>
#include <QJsonArray>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <filesystem>

namespace {

constexpr std::int64_t kFrame = 40000;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const char* codecName(ETestVideoCodec codec)
{
    return codec == ETestVideoCodec::Hevc ? "HEVC" : "H.264";
}

// A second of 25 frames a second, numbered 0 to 24, with a key frame every 12 frames.
STestVideoSpec SecondSpec(ETestVideoCodec codec, bool withAudio, int bFrames = 0)
{
    STestVideoSpec recipe = CutTestSpec(codec, withAudio, bFrames);
    recipe.frameCount = 25;
    return recipe;
}

// The presentation times of the packets, sorted, follow one another a frame apart from 0; the
// decoding times only grow.
void ExpectEvenlyTimed(const std::vector<SProbedPacket>& packets, std::size_t count)
{
    ASSERT_EQ(packets.size(), count);
    std::vector<std::int64_t> shown;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        shown.push_back(packets[i].pts);
        if (i > 0) {
            EXPECT_GT(packets[i].dts, packets[i - 1].dts) << "packet " << i;
        }
    }
    std::sort(shown.begin(), shown.end());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(double(shown[i]), double(i) * kFrame, 100.0) << "frame " << i;
}

std::vector<int> Concatenated(std::vector<int> first, const std::vector<int>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(PassthroughTest, JoinedFilesFollowOneAnotherWithoutAGap)
{
    struct SCase {
        ETestVideoCodec codec;
        int bFrames;
    };
    for (const SCase c : { SCase { ETestVideoCodec::H264, 0 }, SCase { ETestVideoCodec::H264, 2 },
             SCase { ETestVideoCodec::Hevc, 0 }, SCase { ETestVideoCodec::Hevc, 2 } }) {
        SCOPED_TRACE(std::string(codecName(c.codec)) + ", B-frames " + std::to_string(c.bFrames));
        const std::string name = std::string(codecName(c.codec)) + std::to_string(c.bFrames);
        const CVxString first = writeVideo(name + "a.mp4", SecondSpec(c.codec, true, c.bFrames));
        const CVxString second = writeVideo(name + "b.mp4", SecondSpec(c.codec, true, c.bFrames));
        callback.clear();

        ASSERT_EQ(join({ { 0, -1, first }, { 0, -1, second } }, name + ".mp4"), VxResultSuccess);
        const SPassthroughReport report = callback.report();
        EXPECT_EQ(report.finished, 1);
        EXPECT_THAT(report.failures, IsEmpty());
        ASSERT_FALSE(report.progress.empty());
        EXPECT_TRUE(std::is_sorted(report.progress.begin(), report.progress.end()));
        EXPECT_NEAR(report.progress.back(), 1.0, 0.05);

        const std::string output = outputBytesPath(name + ".mp4");
        ExpectEvenlyTimed(VideoPacketsOf(output), 50);
        EXPECT_NEAR(NumberField(FirstStreamOf(ProbeMediaFile(output), "video"), "duration"), 2.0, 0.04);
        const QJsonObject probe = ProbeMediaFile(output, { "-show_packets", "-select_streams", "a:0" });
        // The sound runs as one stream of its packets, whatever their times were in the sources.
        const QJsonArray audio = probe.value("packets").toArray();
        ASSERT_GT(audio.size(), 80);
        for (int i = 1; i < audio.size(); ++i) {
            const QJsonObject previous = audio[i - 1].toObject();
            EXPECT_EQ(audio[i].toObject().value("pts").toString().toLongLong(),
                previous.value("pts").toString().toLongLong() + previous.value("duration").toString().toLongLong())
                << "audio packet " << i;
        }
        EXPECT_THAT(FrameNumbersOf(outputPath(name + ".mp4")),
            ElementsAreArray(Concatenated(NumbersFrom(0, 24), NumbersFrom(0, 24))));
    }
}

TEST_F(PassthroughTest, CutsBeginAtTheirStartAndEndBeforeTheFirstKeyFrameAfterTheirEnd)
{
    struct SCase {
        const char* name;
        std::int64_t start;
        int firstFrame;
        bool headConverted;
    };
    // Key frames at frames 0, 12, 24, 36 and 48; every cut ends at 1.5 s, inside frame 37.
    const SCase cases[] = {
        { "on a key frame", 12 * kFrame, 12, false },
        { "inside a group of pictures", 15 * kFrame, 15, true },
        // No frame is shown in the microsecond before the key frame.
        { "just before a key frame", 24 * kFrame - 1, 24, false },
    };
    for (const auto& [codec, bFrames] :
        { std::pair { ETestVideoCodec::H264, 0 }, std::pair { ETestVideoCodec::H264, 2 },
            std::pair { ETestVideoCodec::Hevc, 0 }, std::pair { ETestVideoCodec::Hevc, 2 } }) {
        const std::string name = std::string(codecName(codec)) + ", B-frames " + std::to_string(bFrames);
        const CVxString source = writeVideo(name + ".mp4", CutTestSpec(codec, true, bFrames));
        for (const SCase& c : cases) {
            SCOPED_TRACE(name + ", " + c.name);
            const std::string output = name + c.name + ".mp4";
            // A cache location of the case's own tells whether a head was converted.
            const std::string cache = "cache " + name + c.name;
            const auto threaded = std::make_unique<CThreadedConvertor>(nullptr, folder.pathOf(cache));
            threaded->convertor()->postStart({ { c.start, 1500000, source } }, outputPath(output), {}, 1, true);
            ASSERT_TRUE(threaded->callback().waitEnd());
            EXPECT_EQ(threaded->callback().report().finished, 1);
            EXPECT_THAT(threaded->callback().report().failures, IsEmpty());

            // The frames after the end up to the next key frame come along. The HEVC encoder opens
            // its groups of pictures with B-frames: its last two before the key frame at 48 are
            // decoded after it, and stay behind with it.
            const int lastFrame = codec == ETestVideoCodec::Hevc && bFrames > 0 ? 45 : 47;
            EXPECT_THAT(FrameNumbersOf(outputPath(output)), ElementsAreArray(NumbersFrom(c.firstFrame, lastFrame)));
            ExpectEvenlyTimed(VideoPacketsOf(outputBytesPath(output)), std::size_t(lastFrame + 1 - c.firstFrame));
            EXPECT_TRUE(FirstStreamOf(ProbeMediaFile(outputBytesPath(output)), "audio").isEmpty());
            EXPECT_EQ(folder.exists(cache), c.headConverted);
            EXPECT_THAT(temporaryFiles(), IsEmpty());
        }
    }
}

TEST_F(PassthroughTest, ASegmentThatReordersMoreThanTheOneBeforeFollowsItWithoutAGap)
{
    // Plain frames are shown as they are decoded; the B-frames of the other video and of a head
    // converted from it two frames later.
    const CVxString plain = writeVideo("plain.mp4", SecondSpec(ETestVideoCodec::H264, false));
    const CVxString reordered = writeVideo("reordered.mp4", CutTestSpec(ETestVideoCodec::H264, false, 2));
    struct SCase {
        const char* name;
        std::vector<SVxPassthroughSegment> segments;
        bool convertHeads;
        std::vector<int> frames;
    };
    const SCase cases[] = {
        { "whole files", { { 0, -1, plain }, { 0, -1, reordered } }, false,
            Concatenated(NumbersFrom(0, 24), NumbersFrom(0, 49)) },
        { "a cut with a head", { { 0, -1, plain }, { 15 * kFrame, 1500000, reordered } }, true,
            Concatenated(NumbersFrom(0, 24), NumbersFrom(15, 47)) },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = std::string(c.name) + ".mp4";
        ASSERT_TRUE(convertOnItsThread(c.segments, output, 1, c.convertHeads));

        ExpectEvenlyTimed(VideoPacketsOf(outputBytesPath(output)), c.frames.size());
        EXPECT_THAT(FrameNumbersOf(outputPath(output)), ElementsAreArray(c.frames));
    }
}

// The output times of every copy of the source's audio packet that begins nearest sourceTime, in
// the output's order.
std::vector<std::int64_t> CopiesOfSoundAt(
    const std::vector<SProbedPacket>& output, const std::vector<SProbedPacket>& source, std::int64_t sourceTime)
{
    const auto nearest
        = std::min_element(source.begin(), source.end(), [sourceTime](const SProbedPacket& a, const SProbedPacket& b) {
              return std::abs(a.pts - sourceTime) < std::abs(b.pts - sourceTime);
          });
    std::vector<std::int64_t> copies;
    for (const SProbedPacket& packet : output) {
        if (nearest != source.end() && packet.hash == nearest->hash)
            copies.push_back(packet.pts);
    }
    return copies;
}

TEST_F(PassthroughTest, TheSoundAfterAJoinStaysBesideItsPicture)
{
    const CVxString first = writeVideo("first.mp4", SecondSpec(ETestVideoCodec::H264, true));
    const CVxString second = writeVideo("second.mp4", SecondSpec(ETestVideoCodec::H264, true));
    const CVxString source = writeVideo("source.mp4", CutTestSpec(ETestVideoCodec::H264, true));
    const CVxString reordered = writeVideo("reordered.mp4", CutTestSpec(ETestVideoCodec::H264, true, 2));
    struct SCase {
        const char* name;
        std::vector<SVxPassthroughSegment> segments;
        bool convertHeads;
        // The source of the sound looked for, a time in it, and where in the output each copy of
        // the sound from then on belongs: beside the picture of that time.
        std::string source;
        std::int64_t sourceTime;
        std::vector<std::int64_t> outputTimes;
    };
    const SCase cases[] = {
        // Each file's sound begins with its encoder's priming, which the first one keeps before
        // the output's beginning and the second one leaves out.
        { "whole files", { { 0, -1, first }, { 0, -1, second } }, false, "second.mp4", 0, { 0, 25 * kFrame } },
        // The copied part begins at the key frame at 0.96 s, after a head from 0.6 s on.
        { "a cut with a head", { { 15 * kFrame, 1500000, source } }, true, "source.mp4", 24 * kFrame, { 9 * kFrame } },
        // Its sound from before the key frame lies in the file beside the key frame, and the head
        // holds it already.
        { "a cut of B-frames with a head", { { 15 * kFrame, 1500000, reordered } }, true, "reordered.mp4", 24 * kFrame,
            { 9 * kFrame } },
    };
    // Sound is copied in whole packets of 1024 samples at 48 kHz: one lies at most half of one
    // from its place.
    constexpr std::int64_t kHalfAPacket = 1024 * 1000000 / 48000 / 2;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = std::string(c.name) + ".mp4";
        ASSERT_TRUE(convertOnItsThread(c.segments, output, 0, c.convertHeads));

        const std::vector<std::int64_t> copies = CopiesOfSoundAt(
            AudioPacketsOf(outputBytesPath(output)), AudioPacketsOf(folder.bytesOf(c.source)), c.sourceTime);
        ASSERT_EQ(copies.size(), c.outputTimes.size());
        for (std::size_t i = 0; i < copies.size(); ++i)
            EXPECT_NEAR(double(copies[i]), double(c.outputTimes[i]), double(kHalfAPacket)) << "copy " << i;
    }
}

TEST_F(PassthroughTest, TheHeadOfATenBitVideoIsWrittenInKind)
{
    STestVideoSpec recipe = CutTestSpec(ETestVideoCodec::Hevc, false);
    recipe.tenBit = true;
    const CVxString source = writeVideo("source.mp4", recipe);
    ASSERT_TRUE(convertOnItsThread({ { 15 * kFrame, 1500000, source } }, "cut.mp4", 1, true));

    const QJsonObject probe = ProbeMediaFile(outputBytesPath("cut.mp4"), { "-show_frames", "-select_streams", "v:0" });
    const QJsonObject video = FirstStreamOf(probe, "video");
    const QJsonObject sourceVideo = FirstStreamOf(ProbeMediaFile(folder.bytesOf("source.mp4")), "video");
    for (const char* key : { "profile", "pix_fmt", "color_space", "color_transfer", "color_primaries" })
        EXPECT_EQ(video.value(key).toString().toStdString(), sourceVideo.value(key).toString().toStdString()) << key;
    const QJsonArray frames = probe.value("frames").toArray();
    EXPECT_EQ(frames.size(), 33);
    for (int i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].toObject().value("pix_fmt").toString().toStdString(), "yuv420p10le") << "frame " << i;
    EXPECT_THAT(FrameNumbersOf(outputPath("cut.mp4")), ElementsAreArray(NumbersFrom(15, 47)));
}

TEST_F(PassthroughTest, TheHeadOfAVideoInBt2020ColoursKeepsThem)
{
    STestVideoSpec recipe = CutTestSpec(ETestVideoCodec::Hevc, false);
    recipe.tenBit = true;
    writeVideo("untagged.mp4", recipe);
    struct SCase {
        const char* name;
        int transfer;
        const char* transferName;
    };
    const SCase cases[] = {
        { "PQ", AVCOL_TRC_SMPTE2084, "smpte2084" },
        { "HLG", AVCOL_TRC_ARIB_STD_B67, "arib-std-b67" },
        { "SDR", AVCOL_TRC_BT2020_10, "bt2020-10" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = std::string(c.name) + ".mp4";
        ASSERT_TRUE(RetagHevcColours(folder.bytesOf("untagged.mp4"), folder.bytesOf(source), AVCOL_PRI_BT2020,
            c.transfer, AVCOL_SPC_BT2020_NCL));
        const std::string output = std::string(c.name) + " cut.mp4";
        ASSERT_TRUE(convertOnItsThread({ { 15 * kFrame, 1500000, folder.pathOf(source) } }, output, 1, true));

        // Every frame, the head's too, is shown in the colours of the source.
        const QJsonArray frames = ProbeMediaFile(outputBytesPath(output), { "-show_frames", "-select_streams", "v:0" })
                                      .value("frames")
                                      .toArray();
        EXPECT_EQ(frames.size(), 33);
        for (int i = 0; i < frames.size(); ++i) {
            const QJsonObject frame = frames[i].toObject();
            EXPECT_EQ(frame.value("pix_fmt").toString().toStdString(), "yuv420p10le") << "frame " << i;
            EXPECT_EQ(frame.value("color_primaries").toString().toStdString(), "bt2020") << "frame " << i;
            EXPECT_EQ(frame.value("color_space").toString().toStdString(), "bt2020nc") << "frame " << i;
            EXPECT_EQ(frame.value("color_transfer").toString().toStdString(), c.transferName) << "frame " << i;
        }
        EXPECT_THAT(FrameNumbersOf(outputPath(output)), ElementsAreArray(NumbersFrom(15, 47)));
    }
}

TEST_F(PassthroughTest, ACutKeepsItsSoundBesideItsPicture)
{
    const CVxString source = writeVideo("source.mp4", CutTestSpec(ETestVideoCodec::H264, true));
    const auto threaded = threadedConvertor();
    threaded->convertor()->postStart({ { 15 * kFrame, 1500000, source } }, outputPath("cut.mp4"), {}, 0, true);
    ASSERT_TRUE(threaded->callback().waitEnd());
    ASSERT_EQ(threaded->callback().report().finished, 1);

    const std::vector<int> frames = FrameNumbersOf(outputPath("cut.mp4"));
    ASSERT_GE(frames.size(), 23u);
    EXPECT_EQ(frames.front(), 15);
    EXPECT_EQ(frames, NumbersFrom(15, frames.back()));
    const QJsonObject probe = ProbeMediaFile(outputBytesPath("cut.mp4"));
    const double video = NumberField(FirstStreamOf(probe, "video"), "duration");
    const double audio = NumberField(FirstStreamOf(probe, "audio"), "duration");
    EXPECT_NEAR(video, double(frames.size()) * 0.04, 0.001);
    EXPECT_NEAR(audio, video, 0.1);
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(PassthroughTest, SegmentsOutsideTheirFileAreSkippedAndTheRestJoined)
{
    const CVxString video = writeVideo("video.mp4", SecondSpec(ETestVideoCodec::H264, true));
    ASSERT_EQ(join({ { 0, -1, video }, { 5000000, 4000000, video }, { 0, 3000000, video }, { 900000, 1100000, video },
                       { 0, -1, video } },
                  "joined.mp4"),
        VxResultSuccess);
    EXPECT_EQ(callback.report().finished, 1);
    EXPECT_TRUE(logged("params is invalid. startTime: 5000000 endTime: 4000000 duration:1000000"));
    EXPECT_TRUE(logged("params is invalid. startTime: 0 endTime: 3000000"));
    EXPECT_TRUE(logged("params is invalid. startTime: 900000 endTime: 1100000"));
    EXPECT_THAT(FrameNumbersOf(outputPath("joined.mp4")),
        ElementsAreArray(Concatenated(NumbersFrom(0, 24), NumbersFrom(0, 24))));
}

TEST_F(PassthroughTest, AFailedJoinReportsOnceAndLeavesNoOutput)
{
    const CVxString video = writeVideo("video.mp4", SecondSpec(ETestVideoCodec::H264, true));
    const CVxString silent = writeVideo("silent.mp4", SecondSpec(ETestVideoCodec::H264, false));
    ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("sound.m4a"), 44100, 2, 1000));
    const CVxString sound = folder.pathOf("sound.m4a");
    const CVxString missing = folder.pathOf("missing.mp4");
    struct SCase {
        const char* name;
        std::vector<SVxPassthroughSegment> segments;
        std::string output;
        std::string message;
    };
    const SCase cases[] = {
        { "a file that is not there", { { 0, -1, video }, { 0, -1, missing } }, "1.mp4",
            "VxGetAVFileInfo() failed for " + missing.toStdString() },
        { "a later file without video", { { 0, -1, video }, { 0, -1, sound } }, "2.mp4",
            "Video stream codec parameter is null." + sound.toStdString() },
        { "sound after a silent first file", { { 0, -1, silent }, { 0, -1, video } }, "3.mp4",
            "ProcessAudio() failed!" },
        { "an output folder that is not there", { { 0, -1, video } }, "missing/4.mp4", "ProcessVideo() failed!" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        callback.clear();
        EXPECT_EQ(join(c.segments, c.output), VxResultFailure);
        EXPECT_THAT(callback.report().failures, ElementsAre(c.message));
        EXPECT_EQ(callback.report().finished, 0);
        EXPECT_FALSE(folder.exists(c.output));
        EXPECT_TRUE(logged(c.message));
    }
    EXPECT_TRUE(logged("avio_open() failed for " + folder.bytesOf("missing/4.mp4")));
}

TEST_F(PassthroughTest, TheSettingsReachTheContainer)
{
    const CVxString video = writeVideo("video.mp4", SecondSpec(ETestVideoCodec::H264, true));
    const CVxSettingsMap settings = ConvertSettings({ { "optimize-for-network-use", CVxVariant(true) },
        { "creation-time", CVxVariant(CVxString::fromLatin1("2021-03-04T05:06:07Z")) },
        { "metadata description", CVxVariant(CVxString::fromLatin1("holiday")) } });
    ASSERT_EQ(join({ { 0, -1, video } }, "tagged.mp4", settings), VxResultSuccess);
    ASSERT_EQ(join({ { 0, -1, video } }, "plain.mp4"), VxResultSuccess);

    const std::string tagged = FileBytes(outputBytesPath("tagged.mp4"));
    EXPECT_LT(tagged.find("moov"), tagged.find("mdat"));
    const std::string plain = FileBytes(outputBytesPath("plain.mp4"));
    EXPECT_GT(plain.find("moov"), plain.find("mdat"));
    const QJsonObject tags
        = ProbeMediaFile(outputBytesPath("tagged.mp4")).value("format").toObject().value("tags").toObject();
    EXPECT_EQ(tags.value("creation_time").toString(), "2021-03-04T05:06:07.000000Z");
    EXPECT_EQ(tags.value("description").toString(), "holiday");
    // Without a setting the file is made now, written in local time with its offset from UTC.
    const QString now = ProbeMediaFile(outputBytesPath("plain.mp4"))
                            .value("format")
                            .toObject()
                            .value("tags")
                            .toObject()
                            .value("creation_time")
                            .toString();
    const QDateTime made = QDateTime::fromString(now, Qt::ISODateWithMs);
    ASSERT_TRUE(made.isValid()) << now.toStdString();
    EXPECT_LT(std::abs(made.secsTo(QDateTime::currentDateTimeUtc())), 120);
}

TEST_F(PassthroughTest, TheOutputIsTurnedAsItsFirstVideo)
{
    for (const int degrees : { 90, 180, 270 }) {
        SCOPED_TRACE(degrees);
        STestVideoSpec recipe = SecondSpec(ETestVideoCodec::H264, false);
        recipe.rotation = degrees;
        const std::string name = "turned" + std::to_string(degrees);
        const CVxString turned = writeVideo(name + ".mp4", recipe);
        const CVxString upright = writeVideo("upright.mp4", SecondSpec(ETestVideoCodec::H264, false));
        ASSERT_EQ(join({ { 0, -1, turned }, { 0, -1, upright } }, name + "-joined.mp4"), VxResultSuccess);
        SVxAVFileInfo info {};
        ASSERT_TRUE(VxGetAVFileInfo(outputPath(name + "-joined.mp4"), &info, 0));
        EXPECT_EQ(info.videoStreamInfo.displayRotation, degrees / 90);
    }
}

TEST_F(PassthroughTest, TwoConvertorsAtOnceKeepTheirHeadsApart)
{
    const CVxString source = writeVideo("source.mp4", CutTestSpec(ETestVideoCodec::H264, false));
    const auto first = threadedConvertor();
    const auto second = threadedConvertor();
    first->convertor()->postStart({ { 15 * kFrame, -1, source } }, outputPath("first.mp4"), {}, 1, true);
    second->convertor()->postStart({ { 18 * kFrame, -1, source } }, outputPath("second.mp4"), {}, 1, true);
    ASSERT_TRUE(first->callback().waitEnd());
    ASSERT_TRUE(second->callback().waitEnd());
    EXPECT_EQ(first->callback().report().finished, 1);
    EXPECT_EQ(second->callback().report().finished, 1);
    EXPECT_THAT(FrameNumbersOf(outputPath("first.mp4")), ElementsAreArray(NumbersFrom(15, 49)));
    EXPECT_THAT(FrameNumbersOf(outputPath("second.mp4")), ElementsAreArray(NumbersFrom(18, 49)));
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(PassthroughTest, TheUsersOwnFilesNamedLikeHeadsSurvive)
{
    const CVxString source = writeVideo("source.mp4", CutTestSpec(ETestVideoCodec::H264, false));
    const std::string bytes = FileBytes(source.toStdString());
    const CVxString own = folder.makeFile("holiday_pttmp.mp4", bytes);
    folder.makeFile("1_pttmp.mp4", bytes);

    // As a whole input and as the source of a converted head.
    ASSERT_EQ(join({ { 0, -1, own } }, "whole.mp4"), VxResultSuccess);
    const auto threaded = threadedConvertor();
    threaded->convertor()->postStart({ { 15 * kFrame, -1, own } }, outputPath("cut.mp4"), {}, 1, true);
    ASSERT_TRUE(threaded->callback().waitEnd());
    EXPECT_EQ(threaded->callback().report().finished, 1);

    EXPECT_THAT(FrameNumbersOf(outputPath("whole.mp4")), ElementsAreArray(NumbersFrom(0, 49)));
    EXPECT_THAT(FrameNumbersOf(outputPath("cut.mp4")), ElementsAreArray(NumbersFrom(15, 49)));
    EXPECT_EQ(FileBytes(folder.bytesOf("holiday_pttmp.mp4")), bytes);
    EXPECT_EQ(FileBytes(folder.bytesOf("1_pttmp.mp4")), bytes);
    EXPECT_THAT(temporaryFiles(), ElementsAre("1_pttmp.mp4", "holiday_pttmp.mp4"));
}

TEST_F(PassthroughTest, ACancelDuringTheJoinEndsTheRunAndLeavesNothing)
{
    const CVxString video = writeVideo("video.mp4", SecondSpec(ETestVideoCodec::H264, true));
    callback.onProgress = [this] { convertor->cancel(true); };
    EXPECT_EQ(join({ { 0, -1, video }, { 0, -1, video } }, "cancelled.mp4"), VxResultSuccess);
    EXPECT_EQ(callback.report().finished, 1);
    EXPECT_THAT(callback.report().failures, IsEmpty());
    EXPECT_EQ(callback.report().progress.size(), 1u);
    EXPECT_TRUE(logged("Passthrough converter was interrupted."));
    EXPECT_FALSE(folder.exists("cancelled.mp4"));

    // Starting clears the interrupt, so the next run goes through.
    callback.onProgress = nullptr;
    callback.clear();
    EXPECT_EQ(join({ { 0, -1, video } }, "next.mp4"), VxResultSuccess);
    EXPECT_EQ(callback.report().finished, 1);
    EXPECT_THAT(FrameNumbersOf(outputPath("next.mp4")), ElementsAreArray(NumbersFrom(0, 24)));
}

TEST_F(PassthroughTest, ACancelDuringTheHeadConversionsEndsTheRunAndLeavesNothing)
{
    const CVxString source = writeVideo("source.mp4", CutTestSpec(ETestVideoCodec::H264, true));
    const auto threaded = threadedConvertor();
    threaded->convertor()->postStart({ { 3 * kFrame, 10 * kFrame, source }, { 15 * kFrame, 20 * kFrame, source },
                                         { 27 * kFrame, 33 * kFrame, source } },
        outputPath("cancelled.mp4"), {}, 0, true);
    // The heads are queued once the convertor's thread comes to the hold.
    ASSERT_TRUE(threaded->hold());
    threaded->convertor()->cancel(true);
    threaded->release();

    ASSERT_TRUE(threaded->callback().waitEnd());
    EXPECT_EQ(threaded->callback().report().finished, 1);
    EXPECT_THAT(threaded->callback().report().failures, IsEmpty());
    EXPECT_TRUE(logged("Passthrough converter was interrupted."));
    EXPECT_FALSE(folder.exists("cancelled.mp4"));
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(PassthroughTest, ACancelMadeAfterAPostedStartStopsTheRunItStarts)
{
    const CVxString source = writeVideo("source.mp4", CutTestSpec(ETestVideoCodec::H264, false));
    const auto threaded = threadedConvertor();
    ASSERT_TRUE(threaded->hold());
    threaded->convertor()->postStart({ { 15 * kFrame, -1, source } }, outputPath("cancelled.mp4"), {}, 1, true);
    threaded->convertor()->cancel(true);
    threaded->release();

    ASSERT_TRUE(threaded->callback().waitEnd());
    EXPECT_EQ(threaded->callback().report().finished, 1);
    EXPECT_FALSE(folder.exists("cancelled.mp4"));
    // Not even a head was converted.
    EXPECT_FALSE(folder.exists("cache"));
}

TEST_F(PassthroughTest, AStartWhileARunIsInProgressIsRefusedAndTheRunGoesOn)
{
    const CVxString source = writeVideo("source.mp4", CutTestSpec(ETestVideoCodec::H264, false));
    const auto threaded = threadedConvertor();
    threaded->convertor()->postStart({ { 15 * kFrame, -1, source } }, outputPath("first.mp4"), {}, 1, true);
    ASSERT_TRUE(threaded->hold());
    EXPECT_EQ(
        threaded->convertor()->convert({ { 0, -1, source } }, outputPath("second.mp4"), {}, 1, false), VxResultFailure);
    EXPECT_TRUE(logged("Passthrough convertor is running."));
    threaded->release();

    ASSERT_TRUE(threaded->callback().waitEnd());
    EXPECT_EQ(threaded->callback().report().finished, 1);
    EXPECT_THAT(FrameNumbersOf(outputPath("first.mp4")), ElementsAreArray(NumbersFrom(15, 49)));
    EXPECT_FALSE(folder.exists("second.mp4"));
}

TEST_F(PassthroughTest, AHeadThatCannotBeMadeFailsTheRun)
{
    const CVxString source = writeVideo("source.mp4", CutTestSpec(ETestVideoCodec::H264, false));
    // FFmpeg reads it by its contents, the convert engine takes it for a picture by its name.
    const CVxString disguised = folder.makeFile("clip.jpg", FileBytes(source.toStdString()));
    const CVxString missing = folder.pathOf("missing.mp4");
    folder.makeFile("blocked");
    struct SCase {
        const char* name;
        CVxString path;
        CVxString cacheLocation;
        std::string message;
    };
    const SCase cases[] = {
        { "a file that is not there", missing, cacheLocation(), "Failed to open file :" + missing.toStdString() },
        { "no folder for the head", source, folder.pathOf("blocked"),
            "Failed to make a temporary file for " + source.toStdString() },
        { "a head the convert engine refuses", disguised, cacheLocation(),
            "Failed to convert file" + disguised.toStdString() },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CThreadedConvertor threaded(nullptr, c.cacheLocation);
        threaded.convertor()->postStart({ { 15 * kFrame, -1, c.path } }, outputPath("failed.mp4"), {}, 1, true);
        ASSERT_TRUE(threaded.callback().waitEnd());
        EXPECT_THAT(threaded.callback().report().failures, ElementsAre(c.message));
        EXPECT_EQ(threaded.callback().report().finished, 0);
        EXPECT_FALSE(folder.exists("failed.mp4"));
        EXPECT_THAT(temporaryFiles(), IsEmpty());
    }
}

} // namespace
