#include "../encoding/WriterTesting.h"
#include "FileWriterStageFixture.h"
#include "ScriptedFileWriter.h"

#include "VxTestHostFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using ::testing::Each;

// The frames and audio of compiles on their way through the stage into FFmpeg files.
class CVxStreamingFileWriterPathsTest : public FileWriterStageTest {
protected:
    // Compiles the feed into the file with the settings and checks the completion.
    void compileFeed(const std::string& file, const SStageFeed& feed, const CVxSettingsMap& settings = {},
        std::int32_t flags = 0, std::int64_t end = kSecond)
    {
        ASSERT_TRUE(compile(file, end, settings, flags));
        ASSERT_TRUE(push(feed));
        EXPECT_EQ(waitForCompletion(), completedInto(file));
        EXPECT_TRUE(creditsReturned());
    }
    QJsonObject streamOf(const std::string& file, const char* type, const QStringList& extra = {})
    {
        return FirstStreamOf(ProbeMediaFile(pathOf(file), extra), type);
    }
};

// The mean error against the test picture of a smaller frame scaled up by two, mirrored or not.
double ScaledPictureError(const SDecodedPicture& picture, int index, bool mirrored)
{
    double sum = 0.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t expected[3];
            const int sourceX = (mirrored ? picture.width - 1 - x : x) / 2;
            TestPictureAt(sourceX, y / 2, picture.width / 2, picture.height / 2, index, expected);
            const std::uint8_t* actual = &picture.rgb[(std::size_t(y) * std::size_t(picture.width) + x) * 3];
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(actual[c]) - int(expected[c]));
        }
    }
    return sum / (3.0 * picture.width * picture.height);
}

TEST_F(CVxStreamingFileWriterPathsTest, RepacksAudioIntoEncoderFramesWithoutLosingASample)
{
    makeStageEngine();
    SStageFeed feed;
    feed.frames = 25;
    feed.samplesPerBuffer = 1000;
    compileFeed("pcm.mov", feed, SettingsOf({ { "audio-encoder-name", CVxString::fromUtf8("pcms16") } }));

    const std::vector<std::vector<double>> channels = DecodeAudio(pathOf("pcm.mov"));
    ASSERT_EQ(channels.size(), 2u);
    // 45 buffers of 1000 samples in frames of 1024, the last padded with silence.
    ASSERT_EQ(channels[0].size(), 45056u);
    for (int channel = 0; channel < 2; ++channel) {
        double worst = 0.0;
        for (int n = 0; n < 45000; ++n)
            worst = std::max(
                worst, std::abs(channels[std::size_t(channel)][std::size_t(n)] - TestToneAt(44100, 440.0, channel, n)));
        EXPECT_LT(worst, 1.0 / 16384.0) << "channel " << channel;
        const std::vector<double> tail(
            channels[std::size_t(channel)].begin() + 45000, channels[std::size_t(channel)].end());
        EXPECT_THAT(tail, Each(0.0));
    }
}

TEST_F(CVxStreamingFileWriterPathsTest, ResamplesAudioToTheEncodeRate)
{
    makeStageEngine();
    SStageFeed feed;
    feed.frames = 25;
    compileFeed("resampled.mp4", feed, SettingsOf({ { "audio-encode-sample-rate", 48000 } }));

    const QJsonObject audio = streamOf("resampled.mp4", "audio");
    EXPECT_EQ(audio.value("sample_rate").toString().toStdString(), "48000");
    EXPECT_NEAR(NumberField(audio, "duration"), 1.0, 0.05);
    const std::vector<std::vector<double>> channels = DecodeAudio(pathOf("resampled.mp4"));
    ASSERT_EQ(channels.size(), 2u);
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_NEAR(
            CrossingsPerSecond(channels[std::size_t(channel)], 12000, 24000, 48000), 880.0 * (channel + 1), 20.0);
        EXPECT_NEAR(RmsOf(channels[std::size_t(channel)], 12000, 24000), 0.25 / std::sqrt(2.0), 0.01);
    }
}

TEST_F(CVxStreamingFileWriterPathsTest, WritesOneMonoStreamPerChannel)
{
    makeStageEngine();
    SStageFeed feed;
    feed.frames = 25;
    compileFeed("mono.mp4", feed, SettingsOf({ { "audio-channels-per-stream", CVxString::fromUtf8("mono") } }));

    const QJsonArray streams = ProbeMediaFile(pathOf("mono.mp4")).value("streams").toArray();
    int audioStreams = 0;
    for (const QJsonValue stream : streams) {
        if (stream.toObject().value("codec_type").toString() != QLatin1String("audio"))
            continue;
        EXPECT_EQ(stream.toObject().value("codec_name").toString().toStdString(), "aac");
        EXPECT_EQ(stream.toObject().value("channels").toInt(), 1);
        const std::vector<std::vector<double>> channels = DecodeAudio(pathOf("mono.mp4"), audioStreams);
        ASSERT_EQ(channels.size(), 1u);
        // Stream n carries channel n's tone.
        EXPECT_NEAR(CrossingsPerSecond(channels[0], 11025, 22050, 44100), 880.0 * (audioStreams + 1), 20.0);
        ++audioStreams;
    }
    EXPECT_EQ(audioStreams, 2);
}

TEST_F(CVxStreamingFileWriterPathsTest, CutsAudioAtTheRequestsEndOnlyWhenAskedTo)
{
    makeStageEngine();
    for (const bool cut : { false, true }) {
        SCOPED_TRACE(cut);
        callback.clear();
        SStageFeed feed;
        feed.frames = 12;
        feed.audioBeyondVideo = 500000;
        const std::string file = cut ? "cut.mp4" : "whole.mp4";
        compileFeed(file, feed, {}, cut ? 0x400 : 0, kSecond / 2);
        EXPECT_NEAR(NumberField(streamOf(file, "audio"), "duration"), cut ? 0.49 : 1.0, 0.03);
    }
}

TEST_F(CVxStreamingFileWriterPathsTest, AudioGoesOnAloneAfterTheVideoEnds)
{
    // Far more audio than its credits cover comes after the last frame.
    makeStageEngine(nullptr, 2 * kSecond);
    SStageFeed feed;
    feed.frames = 10;
    feed.audioBeyondVideo = 1500000;
    compileFeed("long-audio.mp4", feed, {}, 0, 2 * kSecond);
    EXPECT_NEAR(NumberField(streamOf("long-audio.mp4", "audio"), "duration"), 1.9, 0.05);
    EXPECT_NEAR(NumberField(streamOf("long-audio.mp4", "video"), "duration"), 0.4, 0.01);
}

TEST_F(CVxStreamingFileWriterPathsTest, AnAudioOnlyCompileReportsItsProgressFromTheAudio)
{
    makeStageEngine();
    SStageFeed feed;
    feed.frames = 25;
    feed.video = false;
    compileFeed("audio.m4a", feed, {}, 0x40);
    const std::vector<std::string> percents = callsStartingWith("onCompileProgress");
    ASSERT_GT(percents.size(), 10u);
    EXPECT_EQ(percents.back(), "onCompileProgress 1 100");
    const QJsonObject probe = ProbeMediaFile(pathOf("audio.m4a"));
    EXPECT_TRUE(FirstStreamOf(probe, "video").isEmpty());
    EXPECT_NEAR(NumberField(FirstStreamOf(probe, "audio"), "duration"), 1.0, 0.05);
}

TEST_F(CVxStreamingFileWriterPathsTest, FitsFramesToTheOutputAndMirrorsThemWhenAsked)
{
    makeStageEngine();
    for (const bool mirrored : { false, true }) {
        SCOPED_TRACE(mirrored);
        callback.clear();
        SStageFeed feed;
        feed.frames = 3;
        feed.width = 160;
        feed.height = 120;
        feed.audio = false;
        const std::string file = mirrored ? "mirrored.mp4" : "fitted.mp4";
        compileFeed(file, feed, SettingsOf({ { "video-size-height", 240 } }), mirrored ? 0x800 | 0x10 : 0x10);
        const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf(file));
        ASSERT_EQ(pictures.size(), 3u);
        EXPECT_EQ(pictures[0].width, 320);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(ScaledPictureError(pictures[std::size_t(i)], i, mirrored), 6.0) << "frame " << i;
            EXPECT_GT(ScaledPictureError(pictures[std::size_t(i)], i, !mirrored), 12.0) << "frame " << i;
        }
    }
}

TEST_F(CVxStreamingFileWriterPathsTest, WeavesTwoRenderedFieldsIntoOneInterlacedFrame)
{
    makeStageEngine();
    SStageFeed feed;
    feed.frames = 10;
    feed.audio = false;
    compileFeed("interlaced.mp4", feed, SettingsOf({ { "encode-frame-to-interlace-mode", true } }), 0x10);
    const QJsonObject video = streamOf("interlaced.mp4", "video", { "-count_frames" });
    EXPECT_EQ(NumberField(video, "nb_read_frames"), 5);
    // Each woven frame lasts two rendered frames.
    EXPECT_NEAR(NumberField(video, "duration"), 0.4, 0.001);
}

TEST_F(CVxStreamingFileWriterPathsTest, WritesTenBitHdrThroughHostFrames)
{
    outputResolution.bitDepth = 1;
    makeStageEngine();
    SStageFeed feed;
    feed.frames = 3;
    feed.audio = false;
    compileFeed("hdr.mp4", feed,
        SettingsOf({ { "video-encoder-name", CVxString::fromUtf8("hevc") },
            { "video-color-transfer", CVxString::fromUtf8("st2084") } }),
        0x10);
    const QJsonObject video = streamOf("hdr.mp4", "video", { "-count_frames" });
    EXPECT_EQ(video.value("codec_name").toString().toStdString(), "hevc");
    EXPECT_EQ(video.value("pix_fmt").toString().toStdString(), "yuv420p10le");
    EXPECT_EQ(video.value("color_transfer").toString().toStdString(), "smpte2084");
    EXPECT_EQ(video.value("color_space").toString().toStdString(), "bt2020nc");
    EXPECT_EQ(NumberField(video, "nb_read_frames"), 3);
}

TEST_F(CVxStreamingFileWriterPathsTest, RefusesAHostFrameAndGivesItsCreditBack)
{
    makeStageEngine();
    ASSERT_TRUE(compile("host.mp4"));
    CVxStreamingEngine* const target = engine.get();
    ASSERT_TRUE(producer->run([target] {
        ASSERT_TRUE(target->tryAcquireVideoCredit());
        const CVxComPtr<IVxVideoFrame> host = MakeTestPictureFrame(320, 240, 0);
        target->onVideoFrameOutput(host.get(), 0, nullptr, 0, nullptr, 0);
    }));
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 3 'Failed to handle arrived video frame.' 0");
    EXPECT_TRUE(hasFileRecord("We currently only support GPU input frame!"));
    EXPECT_TRUE(creditsReturned());
}

TEST_F(CVxStreamingFileWriterPathsTest, ARecordingStartsAtItsFirstFrameAndDropsTheAudioBeforeIt)
{
    auto script = std::make_shared<SWriterScript>();
    auto record = std::make_shared<CWriterRecord>();
    makeStageEngine(MakeScriptedWriterFactories(script, record));
    ASSERT_TRUE(compile("recording.mp4", kSecond, {}, 0x1));
    // A recording takes frames once its run has started.
    ASSERT_TRUE(record->waitFor("start"));
    ASSERT_TRUE(waitForStageEvents());
    const CVxComPtr<IVxAudioSamples> early = MakeToneSamples(1, 44100, 2, 1024, 0, 440.0);
    ASSERT_TRUE(engine->tryAcquireAudioCredit());
    engine->onAudioSamplesOutput(early.get(), nullptr, 0, 0);
    SStageFeed feed;
    feed.frames = 3;
    feed.startTime = 200000;
    ASSERT_TRUE(push(feed));
    EXPECT_EQ(waitForCompletion(), completedInto("recording.mp4"));
    EXPECT_TRUE(creditsReturned());

    EXPECT_EQ(record->first("video frame"), "video frame 0 format 13");
    EXPECT_EQ(record->first("audio samples"), "audio samples 0 count 1024 streams 1");
}

} // namespace
