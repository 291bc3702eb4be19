/*
 * Writes short clips of a known picture sequence and test tone through the FFmpeg file writer,
 * then reads them back with ffprobe and the decoding helpers to compare them with what went in. A
 * test creates a writer, usually with settings, lets writeFile() drive it from an SWriteRun, and
 * inspects the finished file. The tests near the end call the writer directly instead, to pin down
 * the order add streams, start, write, flush, finish, and to tell refusals that leave the writer
 * usable from failures that close it.
 */
#include "WriterTesting.h"

#include "IVxVideoFileReader.h"
#include "VxPixelFormat.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

class CVxFFMpegFileWriterTest : public WriterTest { };

// Takes an ffprobe stream selector such as "v:0" and returns that stream's packets in the order
// ffprobe lists them. A probe result without packets gives an empty array, so callers check the
// size first.
QJsonArray packetsOf(const std::string& path, const char* streams)
{
    return ProbeMediaFile(path, { "-select_streams", streams, "-show_packets" }).value("packets").toArray();
}

// One row per output file. The encoder name is the setting handed to the writer, the codec is the
// name ffprobe reports, and the brand is the container's four-character major brand, so
// QuickTime's "qt" is padded with two spaces.
struct SContainerCase {
    const char* file;
    const char* encoderName;
    const char* codec;
    const char* brand;
};

TEST_F(CVxFFMpegFileWriterTest, WritesVideoAndAacAudioThatPlayBackInEachContainer)
{
    // The extension decides the brand and the setting decides the codec. An empty name must give
    // H.264, and "HEVC" must work as well as "hevc".
    const SContainerCase cases[] = {
        { "h264.mp4", "", "h264", "isom" },
        { "h264.mov", "", "h264", "qt  " },
        { "hevc.mp4", "hevc", "hevc", "isom" },
        { "hevc.mov", "HEVC", "hevc", "qt  " },
    };
    for (const SContainerCase& c : cases) {
        SCOPED_TRACE(c.file);
        const CVxComPtr<IVxAVFileWriter> writer
            = createWriter(c.file, SettingsOf({ { "video-encoder-name", CVxString::fromUtf8(c.encoderName) } }));
        SWriteRun run;
        writeFile(writer.get(), run);
        CVxString codecName;
        writer->GetVideoCodecName(&codecName);
        // The writer names H.264 "avc" where ffprobe says "h264", so the expected name is mapped
        // here; HEVC has the same name in both.
        EXPECT_EQ(codecName.toStdString(), c.codec == std::string("h264") ? "avc" : "hevc");

        const std::string path = pathOf(c.file);
        // With -count_frames ffprobe decodes the streams and fills in nb_read_frames, which is
        // compared with the run's frame count below.
        const QJsonObject probe = ProbeMediaFile(path, { "-count_frames" });
        const QJsonObject video = FirstStreamOf(probe, "video");
        const QJsonObject audio = FirstStreamOf(probe, "audio");
        EXPECT_EQ(video.value("codec_name").toString().toStdString(), c.codec);
        EXPECT_EQ(video.value("pix_fmt").toString().toStdString(), "yuv420p");
        EXPECT_EQ(video.value("width").toInt(), run.width);
        EXPECT_EQ(video.value("height").toInt(), run.height);
        EXPECT_EQ(video.value("avg_frame_rate").toString().toStdString(), "25/1");
        EXPECT_EQ(NumberField(video, "nb_read_frames"), run.frames);
        // At 25 frames a second one frame lasts 0.04 s, so a tolerance of 0.01 s notices a single
        // lost or extra frame. The audio gets 0.05 s because AAC works in blocks of 1024 samples,
        // about 0.023 s each at 44100 Hz.
        EXPECT_NEAR(NumberField(video, "duration"), 1.0, 0.01);
        EXPECT_EQ(audio.value("codec_name").toString().toStdString(), "aac");
        EXPECT_EQ(audio.value("sample_rate").toString().toStdString(), "44100");
        EXPECT_EQ(audio.value("channels").toInt(), 2);
        EXPECT_NEAR(NumberField(audio, "duration"), 1.0, 0.05);
        EXPECT_NEAR(NumberField(probe.value("format").toObject(), "duration"), 1.0, 0.05);
        EXPECT_EQ(
            probe.value("format").toObject().value("tags").toObject().value("major_brand").toString().toStdString(),
            c.brand);

        const std::vector<SDecodedPicture> pictures = DecodePictures(path);
        // Stops the test on a wrong count, since the loop below indexes one picture per written
        // frame.
        ASSERT_EQ(pictures.size(), std::size_t(run.frames));
        for (int i = 0; i < run.frames; ++i) {
            // Times are in microseconds: at 25 frames a second frame 3 belongs at 120000.
            EXPECT_EQ(pictures[std::size_t(i)].time, std::int64_t(i) * 40000);
            // Even the next frame differs by far more than the encoding loses.
            EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 4.0) << "frame " << i;
            EXPECT_GT(PictureError(pictures[std::size_t(i)], i + 1), 6.0) << "frame " << i;
        }

        const std::vector<std::vector<double>> channels = DecodeAudio(path);
        ASSERT_EQ(channels.size(), 2u);
        for (int channel = 0; channel < 2; ++channel) {
            // The window starts 0.25 s in and lasts 0.5 s, which keeps the codec's edges out of
            // the measurement. A sine crosses zero twice per period, so 440 Hz on channel 0 gives
            // 880 crossings a second and channel 1, at twice the pitch, gives 1760. Swapped or
            // mixed channels would therefore fail.
            EXPECT_NEAR(
                CrossingsPerSecond(channels[std::size_t(channel)], 11025, 22050, 44100), 880.0 * (channel + 1), 20.0)
                << "channel " << channel;
            // A sine with a peak of 0.25 has an RMS of 0.25 / sqrt(2), about 0.177, so this
            // catches a wrong gain that the crossing count cannot see.
            EXPECT_NEAR(RmsOf(channels[std::size_t(channel)], 11025, 22050), 0.25 / std::sqrt(2.0), 0.01);
        }
    }
}

TEST_F(CVxFFMpegFileWriterTest, EncodesPcmAudioOfEverySampleFormatItIsGiven)
{
    // Packed buffers carry every channel in one plane; each channel must come back as written.
    struct SAudioCase {
        const char* file;
        int sampleFormat;
        int channels;
    };
    // The samples stay 16-bit from input to file, so the cases differ in channel count alone: two,
    // one and six interleaved channels.
    const SAudioCase cases[] = {
        { "packed-stereo.mov", VxSampleFormatS16, 2 },
        { "packed-mono.mov", VxSampleFormatS16, 1 },
        { "packed-six.mov", VxSampleFormatS16, 6 },
    };
    for (const SAudioCase& c : cases) {
        SCOPED_TRACE(c.file);
        const CVxComPtr<IVxAVFileWriter> writer
            = createWriter(c.file, SettingsOf({ { "audio-encoder-name", CVxString::fromUtf8("pcms16") } }));
        SWriteRun run;
        run.video = false;
        // The fields are sample rate, sample format and channel count, in that order.
        run.audioFormat = { 48000, c.sampleFormat, c.channels };
        writeFile(writer.get(), run);

        const QJsonObject audio = FirstStreamOf(ProbeMediaFile(pathOf(c.file)), "audio");
        EXPECT_EQ(audio.value("codec_name").toString().toStdString(), "pcm_s16le");
        EXPECT_EQ(audio.value("channels").toInt(), c.channels);
        const std::vector<std::vector<double>> channels = DecodeAudio(pathOf(c.file));
        ASSERT_EQ(channels.size(), std::size_t(c.channels));
        for (int channel = 0; channel < c.channels; ++channel) {
            // The loop below reads samples 0 to 47999, one full second, so fewer must stop the
            // test here. More are allowed.
            ASSERT_GE(channels[std::size_t(channel)].size(), 48000u);
            double worst = 0.0;
            for (int n = 0; n < 48000; ++n) {
                // PCM keeps the samples' values and positions, so each one can be compared with
                // the tone at the same index, which lossy codecs would not allow. The largest
                // deviation is kept so that a channel reports once rather than per sample.
                worst = std::max(worst,
                    std::abs(channels[std::size_t(channel)][std::size_t(n)] - TestToneAt(48000, 440.0, channel, n)));
            }
            // 1/16384 is two steps of a 16-bit sample (2/32768), which leaves room for rounding
            // but not for a shifted or swapped channel.
            EXPECT_LT(worst, 1.0 / 16384.0) << "channel " << channel;
        }
    }
}

TEST_F(CVxFFMpegFileWriterTest, EncodesTheOtherAudioCodecsThatPlayBackAsWritten)
{
    const struct {
        const char* file;
        const char* encoderName;
        AVCodecID codec;
        int sampleRate;
    } cases[] = {
        { "mp3.mp4", "mp3", AV_CODEC_ID_MP3, 44100 },
        { "opus.mkv", "opus", AV_CODEC_ID_OPUS, 48000 },
        { "vorbis.mkv", "vorbis", AV_CODEC_ID_VORBIS, 44100 },
    };
    // Looks for the encoders in a loop of its own because GTEST_SKIP leaves the whole test: one
    // absent encoder skips all three codecs before a file is written.
    for (const auto& c : cases) {
        if (!avcodec_find_encoder(c.codec))
            GTEST_SKIP() << "This FFmpeg has no " << c.encoderName << " encoder.";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CVxComPtr<IVxAVFileWriter> writer
            = createWriter(c.file, SettingsOf({ { "audio-encoder-name", CVxString::fromUtf8(c.encoderName) } }));
        std::vector<std::int32_t> sampleFormats;
        // The encoders differ in the sample formats they take, so the test asks the writer and
        // picks the first usable one instead of fixing a format per codec.
        writer->GetSupportedSampleFormats(&sampleFormats);
        // One that the test tone comes in.
        const auto toneFormat = std::find_if(sampleFormats.begin(), sampleFormats.end(), [](std::int32_t format) {
            // Compares the packed counterpart, so that planar float and planar 16-bit formats are
            // accepted too.
            const std::int32_t packed = VxPackedSampleFormat(format);
            return packed == VxSampleFormatFloat || packed == VxSampleFormatS16;
        });
        // Guards the dereference of the iterator below when no listed format suits the tone.
        ASSERT_NE(toneFormat, sampleFormats.end());
        SWriteRun run;
        run.video = false;
        run.audioFormat = { c.sampleRate, *toneFormat, 2 };
        writeFile(writer.get(), run);

        const QJsonObject audio = FirstStreamOf(ProbeMediaFile(pathOf(c.file)), "audio");
        EXPECT_EQ(audio.value("codec_name").toString().toStdString(), avcodec_get_name(c.codec));
        EXPECT_EQ(audio.value("sample_rate").toString().toInt(), c.sampleRate);
        EXPECT_EQ(audio.value("channels").toInt(), 2);
        const std::vector<std::vector<double>> channels = DecodeAudio(pathOf(c.file));
        ASSERT_EQ(channels.size(), 2u);
        for (int channel = 0; channel < 2; ++channel) {
            const std::vector<double>& samples = channels[std::size_t(channel)];
            // About a second, give or take the codec's priming and padding.
            EXPECT_NEAR(double(samples.size()) / c.sampleRate, 1.0, 0.1);
            // Both the start and the length of the measured window: at 44100 Hz it begins at
            // sample 11025 and covers 11025 samples. In a quarter of a second one crossing counts
            // for 4 per second, so the tolerance of 20 allows for five.
            const std::size_t quarter = std::size_t(c.sampleRate / 4);
            EXPECT_NEAR(CrossingsPerSecond(samples, quarter, quarter, c.sampleRate), 880.0 * (channel + 1), 20.0)
                << "channel " << channel;
            EXPECT_NEAR(RmsOf(samples, quarter, quarter), 0.25 / std::sqrt(2.0), 0.02) << "channel " << channel;
        }
    }
}

TEST_F(CVxFFMpegFileWriterTest, KeepsEveryFrameOfAnIntraOnlyVideoAskedNotToFlush)
{
    // The no-flush setting is paired with intra-only coding, where no frame refers to another.
    const CVxComPtr<IVxAVFileWriter> writer = createWriter(
        "intra.mp4", SettingsOf({ { "video-intra-frame-only", true }, { "video-intra-frame-only-no-flush", true } }));
    SWriteRun run;
    run.audio = false;
    run.frames = 10;
    writeFile(writer.get(), run);
    const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf("intra.mp4"));
    // Frames still held by the encoder at the end are the ones a skipped flush could lose, so the
    // count must be exact and the last picture must be the last one written.
    ASSERT_EQ(pictures.size(), std::size_t(run.frames));
    EXPECT_LT(PictureError(pictures.back(), run.frames - 1), 4.0);
}

TEST_F(CVxFFMpegFileWriterTest, KeepsTheCallersFrameTimesAndDecodesBFramesInOrder)
{
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("times.mp4");
    SWriteRun run;
    run.audio = false;
    run.frames = 12;
    // The third frame sits at 90000 rather than the regular 80000, so a writer that derived times
    // from the frame rate would fail. The list needs one time per frame, here twelve.
    run.videoTimes = { 0, 40000, 90000, 120000, 160000, 200000, 240000, 280000, 320000, 360000, 400000, 440000 };
    writeFile(writer.get(), run);

    const QJsonArray packets = packetsOf(pathOf("times.mp4"), "v:0");
    ASSERT_EQ(packets.size(), run.frames);
    std::vector<std::int64_t> presented;
    bool reordered = false;
    // Lies far below real decode times, so that the first packet passes the comparison even when
    // its decode time is negative.
    double lastDts = -1e9;
    for (const QJsonValue value : packets) {
        const QJsonObject packet = value.toObject();
        // ffprobe prints seconds; rounding turns 0.09 back into exactly 90000 microseconds for the
        // comparison with the input times.
        presented.push_back(std::llround(NumberField(packet, "pts_time") * 1e6));
        EXPECT_LE(NumberField(packet, "dts_time"), NumberField(packet, "pts_time"));
        // Decode times must rise strictly from packet to packet, while presentation times may jump
        // back and forth when B-frames are present.
        EXPECT_GT(NumberField(packet, "dts_time"), lastDts);
        lastDts = NumberField(packet, "dts_time");
        // The first picture shows at 0, so a decode time below 0 means that decoding runs ahead of
        // display to make room for reordering.
        reordered = reordered || NumberField(packet, "dts_time") < 0.0;
    }
    EXPECT_TRUE(reordered) << "B-frames decode before they show";
    // The packets are listed in decode order and the run's times in display order, so they have to
    // be sorted before they can be compared.
    std::sort(presented.begin(), presented.end());
    EXPECT_EQ(presented, run.videoTimes);

    const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf("times.mp4"));
    // Decoding gives the pictures in display order, so picture i must again be input frame i
    // despite the reordered packets.
    ASSERT_EQ(pictures.size(), std::size_t(run.frames));
    for (int i = 0; i < run.frames; ++i)
        EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 4.0) << "frame " << i;
}

TEST_F(CVxFFMpegFileWriterTest, WritesTheCreationTimeAndDescriptionTags)
{
    // The part of the key after "metadata " becomes the tag's name. The description holds a euro
    // sign in UTF-8, a character Latin-1 lacks.
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("tags.mp4",
        SettingsOf({ { "creation-time", CVxString::fromUtf8("2021-03-04T05:06:07Z") },
            { "metadata description", CVxString::fromUtf8("Clip \xe2\x82\xac 1") } }));
    SWriteRun run;
    run.audio = false;
    run.frames = 3;
    writeFile(writer.get(), run);

    const QJsonObject tags = ProbeMediaFile(pathOf("tags.mp4")).value("format").toObject().value("tags").toObject();
    // The time comes back as the same instant, with the fraction that ffprobe prints for this tag.
    EXPECT_EQ(tags.value("creation_time").toString().toStdString(), "2021-03-04T05:06:07.000000Z");
    // Latin-1: what it cannot hold turns into a question mark.
    EXPECT_EQ(tags.value("description").toString().toStdString(), "Clip ? 1");
}

TEST_F(CVxFFMpegFileWriterTest, RotatesThePictureOnDisplay)
{
    // Signs are opposite because ffprobe counts counterclockwise: a 90 degree turn reads as -90
    // and 270 as 90. The bare value 5 is expected to leave the picture unrotated.
    const struct {
        std::int32_t rotation;
        int displayed; // ffprobe's counterclockwise degrees; 0: no display matrix
    } cases[] = { { VxVideoStreamRotation0, 0 }, { VxVideoStreamRotation90, -90 }, { VxVideoStreamRotation180, 180 },
        { VxVideoStreamRotation270, 90 }, { 5, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        // The rotation is part of the name, so each case writes its own file.
        const std::string name = "rotated" + std::to_string(c.rotation) + ".mov";
        const CVxComPtr<IVxAVFileWriter> writer = createWriter(name);
        SWriteRun run;
        run.audio = false;
        run.frames = 2;
        run.rotation = c.rotation;
        writeFile(writer.get(), run);
        const QJsonArray sideData
            = FirstStreamOf(ProbeMediaFile(pathOf(name)), "video").value("side_data_list").toArray();
        // Stays 0 when the stream has no display matrix, which is what the unrotated cases expect.
        int displayed = 0;
        for (const QJsonValue entry : sideData) {
            if (entry.toObject().value("side_data_type").toString() == QLatin1String("Display Matrix"))
                displayed = entry.toObject().value("rotation").toInt();
        }
        // A half turn reads back as either sign.
        EXPECT_EQ(c.displayed == 180 ? std::abs(displayed) : displayed, c.displayed);
    }
}

TEST_F(CVxFFMpegFileWriterTest, StampsTheLocalTimeWhenNoCreationTimeIsSet)
{
    // Taken before the writer exists, so the stamp cannot be earlier by more than rounding; the 5
    // seconds below cover creating and encoding the clip.
    const std::time_t before = std::time(nullptr);
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("now.mp4");
    SWriteRun run;
    run.audio = false;
    run.frames = 2;
    writeFile(writer.get(), run);

    const QJsonObject tags = ProbeMediaFile(pathOf("now.mp4")).value("format").toObject().value("tags").toObject();
    const QString stamped = tags.value("creation_time").toString();
    // An absent or malformed tag gives an invalid date, which the assertion reports along with the
    // raw text.
    const QDateTime when = QDateTime::fromString(stamped, Qt::ISODateWithMs);
    ASSERT_TRUE(when.isValid()) << stamped.toStdString();
    EXPECT_NEAR(double(when.toSecsSinceEpoch()), double(before), 5.0);
}

TEST_F(CVxFFMpegFileWriterTest, PutsTheIndexFirstForNetworkUse)
{
    // In an MP4 file "moov" holds the index and "mdat" the media data. With the index in front a
    // player can start before it has the whole file.
    for (const bool network : { false, true }) {
        SCOPED_TRACE(network);
        const std::string name = network ? "network.mp4" : "local.mp4";
        const CVxComPtr<IVxAVFileWriter> writer
            = createWriter(name, SettingsOf({ { "optimize-for-network-use", CVxVariant(network) } }));
        SWriteRun run;
        run.frames = 5;
        writeFile(writer.get(), run);
        const std::string bytes = FileBytes(pathOf(name));
        const std::size_t moov = bytes.find("moov");
        const std::size_t mdat = bytes.find("mdat");
        // Both must be found before they are compared: npos is the largest value, so a missing
        // "mdat" would make the order look right.
        ASSERT_NE(moov, std::string::npos);
        ASSERT_NE(mdat, std::string::npos);
        EXPECT_EQ(moov < mdat, network);
        // Moving the index changes where the media data lies, so the pictures are decoded to prove
        // that the index still points at them.
        EXPECT_EQ(DecodePictures(pathOf(name)).size(), 5u);
    }
}

TEST_F(CVxFFMpegFileWriterTest, WritesAnUnknownExtensionAsMp4)
{
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("clip.unknownext");
    SWriteRun run;
    run.frames = 3;
    writeFile(writer.get(), run);
    const QJsonObject format = ProbeMediaFile(pathOf("clip.unknownext")).value("format").toObject();
    // ffprobe reports this one name for the whole MP4 and QuickTime family, so the brand checked
    // next is what tells MP4 from MOV.
    EXPECT_EQ(format.value("format_name").toString().toStdString(), "mov,mp4,m4a,3gp,3g2,mj2");
    EXPECT_EQ(format.value("tags").toObject().value("major_brand").toString().toStdString(), "isom");
}

TEST_F(CVxFFMpegFileWriterTest, RefusesCallsOutOfOrder)
{
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("order.mp4");
    const SVxVideoResolution resolution { 320, 240, { 1, 1 }, { 1, 1 }, 0 };
    const CVxComPtr<IVxVideoFrame> frame = MakeTestPictureFrame(320, 240, 0);
    // Before Start() these calls give a plain failure and leave the writer usable, as the
    // successful AddVideoStream() below shows. After Finish() the same calls give VxResultNotOpen
    // instead.
    EXPECT_EQ(writer->Finish(), VxResultFailure);
    EXPECT_EQ(writer->WriteVideoFrame(frame.get(), 0), VxResultFailure);
    ASSERT_EQ(writer->AddVideoStream(resolution, { 25, 1 }, VxPixelFormatYUV420P, 0), VxResultSuccess);
    EXPECT_TRUE(writer->HasVideoStream());
    // A writer takes one video stream; the second is refused without disturbing the first.
    EXPECT_EQ(writer->AddVideoStream(resolution, { 25, 1 }, VxPixelFormatYUV420P, 0), VxResultFailure);
    ASSERT_EQ(writer->AddAudioStream({ 44100, VxSampleFormatFloatPlanar, 2 }), VxResultSuccess);
    ASSERT_EQ(writer->Start(), VxResultSuccess);
    EXPECT_EQ(writer->Start(), VxResultFailure);
    // Streams can be added up to Start() and not after it. The refused one must not be counted, so
    // the count below stays at 1.
    EXPECT_EQ(writer->AddAudioStream({ 44100, VxSampleFormatFloatPlanar, 2 }), VxResultFailure);
    EXPECT_EQ(writer->GetAudioStreamCount(), 1);
    // A null frame has a result code of its own and, like the other refusals here, does not close
    // the writer.
    EXPECT_EQ(writer->WriteVideoFrame(nullptr, 0), VxResultNullPointer);

    const CVxComPtr<IVxVideoFrame> small = MakeTestPictureFrame(160, 120, 0);
    // Frames must have the stream's size: 160x120 is refused by a 320x240 stream, not scaled to
    // fit.
    EXPECT_EQ(writer->WriteVideoFrame(small.get(), 0), VxResultFailure);
    EXPECT_TRUE(logged("Invalid input image size!"));

    const int frameSize = writer->GetAudioFrameSize(0);
    // AAC codes 1024 samples per channel at a time, and callers must deliver buffers of that size.
    EXPECT_EQ(frameSize, 1024);
    struct SBadBuffer {
        int sampleFormat;
        int channels;
        int count;
        const char* message;
    };
    // Each row breaks one property and keeps the other two valid, so the logged message shows
    // which check refused the buffer. The 1000 in the second row falls short of the 1024 the
    // encoder asks for.
    const SBadBuffer badBuffers[] = {
        { VxSampleFormatS16, 2, 1024, "Invalid input audio sample format!" },
        { VxSampleFormatFloatPlanar, 2, 1000, "Invalid input audio sample frame size!" },
        { VxSampleFormatFloatPlanar, 1, 1024, "Invalid input audio channel count!" },
    };
    for (const SBadBuffer& bad : badBuffers) {
        SCOPED_TRACE(bad.message);
        const CVxComPtr<IVxAudioSamples> samples
            = MakeToneSamples(bad.sampleFormat, 44100, bad.channels, bad.count, 0, 440.0);
        // The writer takes parallel arrays of buffers and times; one entry each suits the single
        // audio stream.
        IVxAudioSamples* const buffers[] = { samples.get() };
        const std::int64_t times[] = { 0 };
        EXPECT_EQ(writer->WriteAudioSamples(buffers, times), VxResultInvalidArgument);
        EXPECT_TRUE(logged(bad.message));
    }

    EXPECT_EQ(writer->WriteVideoFrame(frame.get(), 0), VxResultSuccess);
    // Flushing ends the video input: the next frame is refused, though its time would be valid.
    // Both streams are flushed before Finish(), the audio even though none of its buffers were
    // accepted.
    writer->BeginVideoFlush();
    EXPECT_EQ(writer->WriteVideoFrame(frame.get(), 40000), VxResultFailure);
    writer->BeginAudioFlush();
    EXPECT_EQ(writer->Finish(), VxResultSuccess);
    // Finished writers are closed for good.
    EXPECT_EQ(writer->Finish(), VxResultNotOpen);
    EXPECT_EQ(writer->WriteVideoFrame(frame.get(), 80000), VxResultNotOpen);
    // One frame was accepted, so one picture must come back; the refused frames may leave nothing
    // in the file.
    EXPECT_EQ(DecodePictures(pathOf("order.mp4")).size(), 1u);
}

TEST_F(CVxFFMpegFileWriterTest, FailsToFinishAVideoThatWasNeverFlushed)
{
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("unflushed.mp4");
    ASSERT_EQ(writer->AddVideoStream({ 320, 240, { 1, 1 }, { 1, 1 }, 0 }, { 25, 1 }, VxPixelFormatYUV420P, 0),
        VxResultSuccess);
    ASSERT_EQ(writer->Start(), VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> frame = MakeTestPictureFrame(320, 240, 0);
    ASSERT_EQ(writer->WriteVideoFrame(frame.get(), 0), VxResultSuccess);
    // The frame before was accepted, so the missing BeginVideoFlush() is the one step that
    // separates this from a normal finish.
    EXPECT_EQ(writer->Finish(), VxResultFailure);
}

TEST_F(CVxFFMpegFileWriterTest, ClosesForGoodOnAnInvalidPixelAspectRatio)
{
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("aspect.mp4");
    // The first pair after the size is the pixel aspect ratio, here 0:1. Unlike a call out of
    // order, this closes the writer, so Start() below finds it no longer open.
    EXPECT_EQ(writer->AddVideoStream({ 320, 240, { 0, 1 }, { 1, 1 }, 0 }, { 25, 1 }, VxPixelFormatYUV420P, 0),
        VxResultInvalidArgument);
    EXPECT_TRUE(logged("Invalid pixel aspect ratio!"));
    EXPECT_EQ(writer->Start(), VxResultNotOpen);
}

TEST_F(CVxFFMpegFileWriterTest, FailsToStartInAFolderThatDoesNotExist)
{
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("missing/clip.mp4");
    ASSERT_EQ(writer->AddVideoStream({ 320, 240, { 1, 1 }, { 1, 1 }, 0 }, { 25, 1 }, VxPixelFormatYUV420P, 0),
        VxResultSuccess);
    // Adding the stream succeeds because the output is opened by Start(), so a missing folder
    // first shows here. The failure closes the writer, and Finish() then reports VxResultNotOpen.
    EXPECT_EQ(writer->Start(), VxResultFailure);
    EXPECT_TRUE(logged("avio_open() failed"));
    EXPECT_EQ(writer->Finish(), VxResultNotOpen);
}

TEST_F(CVxFFMpegFileWriterTest, ReportsWhatTheEncodersTake)
{
    const CVxComPtr<IVxAVFileWriter> writer = createWriter("formats.mp4");
    EXPECT_FALSE(writer->IsAsynchronous());
    EXPECT_FALSE(writer->UsesGpuInput());
    std::vector<std::int32_t> pixelFormats;
    writer->GetSupportedPixelFormats(&pixelFormats);
    EXPECT_NE(std::find(pixelFormats.begin(), pixelFormats.end(), VxPixelFormatYUV420P), pixelFormats.end());
    std::vector<std::int32_t> sampleFormats;
    writer->GetSupportedSampleFormats(&sampleFormats);
    // The default audio encoder takes planar float and nothing else, so the whole list is
    // compared. The pixel formats are only searched for the one these tests rely on.
    EXPECT_EQ(sampleFormats, std::vector<std::int32_t> { VxSampleFormatFloatPlanar });
    std::vector<std::int32_t> channelCounts;
    writer->GetSupportedChannelCounts(&channelCounts);
    EXPECT_NE(std::find(channelCounts.begin(), channelCounts.end(), 2), channelCounts.end());
    // Two channels must be listed once; a repeated entry would fail here though the search above
    // passes.
    EXPECT_EQ(std::count(channelCounts.begin(), channelCounts.end(), 2), 1);

    // Flags of 0 ask for GPU input, whereas the helper's default flags gave the first writer host
    // frames.
    const CVxComPtr<IVxAVFileWriter> gpuWriter = createWriter("gpu.mp4", {}, 0);
    EXPECT_TRUE(gpuWriter->UsesGpuInput());
}

} // namespace
