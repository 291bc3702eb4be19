#include "../encoding/WriterTesting.h"
#include "FileWriterStageFixture.h"
#include "ScriptedFileWriter.h"

#include "VxEngineMainThreadEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class CVxStreamingFileWriterTest : public FileWriterStageTest {
protected:
    // A stage over scripted writers.
    void makeScriptedEngine(const SWriterScript& script = {})
    {
        this->script = std::make_shared<SWriterScript>(script);
        makeStageEngine(MakeScriptedWriterFactories(this->script, record));
    }

    std::shared_ptr<SWriterScript> script;
    std::shared_ptr<CWriterRecord> record = std::make_shared<CWriterRecord>();
};

TEST_F(CVxStreamingFileWriterTest, CompilesFramesAndAudioIntoAFileThatPlaysBack)
{
    makeStageEngine();
    ASSERT_TRUE(compile("movie.mp4"));
    SStageFeed feed;
    feed.frames = 25;
    ASSERT_TRUE(push(feed));
    EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
    EXPECT_TRUE(creditsReturned());
    // Progress only grows, and ends at 100 %.
    const std::vector<std::string> percents = callsStartingWith("onCompileProgress");
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), "onCompileProgress 1 100");
    EXPECT_THAT(callsStartingWith("onCompileFloatProgress"), Contains("onCompileFloatProgress 1 100"));

    const QJsonObject probe = ProbeMediaFile(pathOf("movie.mp4"), { "-count_frames" });
    const QJsonObject video = FirstStreamOf(probe, "video");
    const QJsonObject audio = FirstStreamOf(probe, "audio");
    EXPECT_EQ(video.value("codec_name").toString().toStdString(), "h264");
    EXPECT_EQ(video.value("width").toInt(), 320);
    EXPECT_EQ(NumberField(video, "nb_read_frames"), 25);
    EXPECT_EQ(audio.value("codec_name").toString().toStdString(), "aac");
    EXPECT_EQ(audio.value("channels").toInt(), 2);
    EXPECT_NEAR(NumberField(audio, "duration"), 1.0, 0.05);
    const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf("movie.mp4"));
    ASSERT_EQ(pictures.size(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 4.0) << "frame " << i;
}

TEST_F(CVxStreamingFileWriterTest, StartFailuresEndTheCompileWithTheirCodeAndLeaveNoFile)
{
    SWriterScript refusing;
    refusing.startResult = static_cast<VxResult>(0x86667007u);
    makeScriptedEngine(refusing);
    ASSERT_TRUE(compile("refused.mp4"));
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 2 'Failed to start av file writer.' 0");
    EXPECT_THAT(callsStartingWith("onStreamingError"), ElementsAre("onStreamingError 0 " + pathOf("refused.mp4")));
    EXPECT_FALSE(folder.exists("refused.mp4"));
    EXPECT_TRUE(hasFileRecord("Failed to start file writer for " + pathOf("refused.mp4") + ", errno=0x86667007"));
}

TEST_F(CVxStreamingFileWriterTest, ACompileWithoutStreamsCreatesNoWriter)
{
    makeScriptedEngine();
    ASSERT_TRUE(compile("nothing.mp4", kSecond, {}, 0x10 | 0x40));
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 3 'Failed to start av file writer.' 0");
    EXPECT_TRUE(hasFileRecord("Not any video or audio stream to be writed!"));
    EXPECT_THAT(record->calls(), IsEmpty());
}

TEST_F(CVxStreamingFileWriterTest, AFailedWriteEndsTheCompileWithCodeThreeAndGivesEveryCreditBack)
{
    SWriterScript failing;
    failing.failingVideoFrame = 3;
    makeScriptedEngine(failing);
    ASSERT_TRUE(compile("failing.mp4"));
    SStageFeed feed;
    feed.frames = 12;
    feed.endStreams = false;
    ASSERT_TRUE(push(feed));
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 3 'Failed to handle arrived video frame.' 0");
    EXPECT_TRUE(hasFileRecord("WriteVideoFrame() failed! errno-2040107009"));
    EXPECT_TRUE(creditsReturned());
}

TEST_F(CVxStreamingFileWriterTest, AFailedWriteEndsTheWritingAndTheCompileLeavesNoFile)
{
    const struct {
        const char* name;
        int failingVideoFrame;
        int failingAudioWrite;
        // The calls that must not follow the failed one.
        const char* failedCall;
    } cases[] = {
        { "video", 3, -1, "video frame" },
        { "audio", -1, 4, "audio samples" },
    };
    makeScriptedEngine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        callback.clear();
        record->clear();
        script->failingVideoFrame = c.failingVideoFrame;
        script->failingAudioWrite = c.failingAudioWrite;
        ASSERT_TRUE(compile(std::string(c.name) + ".mp4"));
        SStageFeed feed;
        feed.frames = 12;
        ASSERT_TRUE(push(feed));
        EXPECT_THAT(waitForCompletion(), StartsWith("onCompileCompleted 1 1 3 'Failed to "));
        EXPECT_TRUE(creditsReturned());

        const std::vector<std::string> calls = record->calls();
        const std::string failedCall = c.failedCall;
        const int failing = std::max(c.failingVideoFrame, c.failingAudioWrite);
        auto failed = calls.begin();
        for (int seen = -1; failed != calls.end(); ++failed) {
            if (failed->compare(0, failedCall.size(), failedCall) == 0 && ++seen == failing)
                break;
        }
        ASSERT_NE(failed, calls.end());
        for (auto later = failed + 1; later != calls.end(); ++later) {
            EXPECT_THAT(*later, Not(StartsWith("video frame")));
            EXPECT_THAT(*later, Not(StartsWith("audio samples")));
        }
        // The stop skips the trailer of a file with a hole, and the file goes.
        EXPECT_FALSE(record->has("finish"));
        EXPECT_EQ(record->first("release"), "release file there");
        EXPECT_FALSE(folder.exists(std::string(c.name) + ".mp4"));
    }
}

TEST_F(CVxStreamingFileWriterTest, ARecordingGoesOnPastAFrameItsWriterLost)
{
    SWriterScript failing;
    failing.failingVideoFrame = 1;
    makeScriptedEngine(failing);
    ASSERT_TRUE(compile("recording.mp4", kSecond, {}, 0x1));
    ASSERT_TRUE(record->waitFor("start"));
    ASSERT_TRUE(waitForStageEvents());
    SStageFeed feed;
    feed.frames = 4;
    ASSERT_TRUE(push(feed));
    EXPECT_EQ(waitForCompletion(), completedInto("recording.mp4"));
    EXPECT_TRUE(record->has("video frame 120000"));
    EXPECT_TRUE(record->has("finish"));
    EXPECT_TRUE(folder.exists("recording.mp4"));
    EXPECT_TRUE(creditsReturned());
}

TEST_F(CVxStreamingFileWriterTest, AFailedTrailerDeletesTheFileOnceTheWriterLetGoOfIt)
{
    SWriterScript failing;
    failing.finishResult = VxResultFailure;
    makeScriptedEngine(failing);
    ASSERT_TRUE(compile("trailer.mp4"));
    SStageFeed feed;
    feed.frames = 3;
    ASSERT_TRUE(push(feed));
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 3 'Failed to flush writer.' 0");
    EXPECT_TRUE(hasFileRecord("FlushWriter() failed! errno=-2040107009"));
    EXPECT_EQ(record->first("release"), "release file there");
    EXPECT_FALSE(folder.exists("trailer.mp4"));
}

TEST_F(CVxStreamingFileWriterTest, ACancelledCompileSkipsTheTrailerAndLeavesNoPartialFile)
{
    makeScriptedEngine();
    ASSERT_TRUE(compile("cancelled.mp4"));
    SStageFeed feed;
    feed.frames = 5;
    feed.endStreams = false;
    ASSERT_TRUE(push(feed));
    ASSERT_TRUE(record->waitFor("video frame 160000"));
    engine->stop(1);
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 1 '' 0");
    EXPECT_FALSE(record->has("finish"));
    EXPECT_EQ(record->first("release"), "release file there");
    EXPECT_FALSE(folder.exists("cancelled.mp4"));
    EXPECT_TRUE(creditsReturned());
}

TEST_F(CVxStreamingFileWriterTest, ASourceFailureIsHandledOnTheWritersThreadAfterItsCurrentWork)
{
    SWriterScript blocking;
    std::promise<void> entered;
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    bool signalled = false;
    blocking.onVideoFrame = [&] {
        if (signalled)
            return;
        signalled = true;
        entered.set_value();
        release.wait_for(std::chrono::milliseconds(kBoundedWaitMs));
    };
    makeScriptedEngine(blocking);
    ASSERT_TRUE(compile("aborted.mp4"));
    SStageFeed feed;
    feed.frames = 1;
    feed.audio = false;
    feed.endStreams = false;
    ASSERT_TRUE(push(feed));
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::milliseconds(kBoundedWaitMs)), std::future_status::ready);
    // The engine hands a source failure of a compile to the writer on its own thread.
    engine->postEvent(new CVxStreamingStatusEvent(VxStatusSourceCannotStart, 0, 0));
    pump();
    EXPECT_THAT(callsStartingWith("onCompileCompleted"), IsEmpty());
    released.set_value();
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 4 '' 0");
}

TEST_F(CVxStreamingFileWriterTest, AClipTheVideoSourceCannotReadFailsTheCompile)
{
    const struct {
        std::int32_t status;
        std::int64_t kind;
        bool fails;
    } cases[] = {
        { VxStatusStreamingError, VxStreamingReadError, true },
        { VxStatusStreamingError, VxStreamingSeekError, true },
        // A file that does not open is the application's to tell; the compile goes on without it.
        { VxStatusMediaFileOpenFailure, 0, false },
    };
    makeStageEngine();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.kind);
        callback.clear();
        ASSERT_TRUE(compile("unread.mp4"));
        SStageFeed feed;
        feed.frames = 1;
        feed.endStreams = false;
        ASSERT_TRUE(push(feed));
        engine->postEvent(new CVxStreamingStatusEvent(c.status, c.kind, 0, CVxString::fromLatin1("clip.ts")));
        pump();
        if (!c.fails) {
            SStageFeed rest;
            rest.frames = 24;
            rest.startTime = 40000;
            ASSERT_TRUE(push(rest));
        }
        EXPECT_EQ(waitForCompletion(), c.fails ? "onCompileCompleted 1 1 4 '' 0" : completedInto("unread.mp4"));
    }
}

TEST_F(CVxStreamingFileWriterTest, NegotiatesTheFormatsAndFlagsTheSettingsAskFor)
{
    const SVxVideoResolution eightBit { 320, 240, { 1, 1 }, { 1, 1 }, 0 };
    const SVxVideoResolution hdrCapable { 320, 240, { 1, 1 }, { 1, 1 }, 1 };
    const auto setting = [](const char* key, CVxVariant value) { return SettingsOf({ { key, std::move(value) } }); };
    const struct {
        const char* name;
        SVxVideoResolution resolution;
        CVxSettingsMap settings;
        std::int32_t flags;
        bool gpuWriter;
        std::vector<std::int32_t> pixelFormats;
        std::vector<std::string> expected;
    } cases[] = {
        { "gpu writer", eightBit, {}, 0, true, { 0 },
            { "create flags 0 matrix none", "video 320x240 rate 25/1 format 13 rotation 0",
                "audio 44100 format 8 channels 2" } },
        { "host writer", eightBit, {}, 0, false, { 2, 0 }, { "video 320x240 rate 25/1 format 0 rotation 0" } },
        { "gif", eightBit, setting("video-encoder-name", CVxString::fromUtf8("GIF")), 0, true, { 0 },
            { "create flags 20 matrix none", "video 320x240 rate 25/1 format 13 rotation 0" } },
        { "hdr on an 8-bit output", eightBit, setting("video-color-transfer", CVxString::fromUtf8("hdr10plus")), 0,
            true, { 0, 15 }, { "create flags 0 matrix none", "video 320x240 rate 25/1 format 13 rotation 0" } },
        { "hdr", hdrCapable, setting("video-color-transfer", CVxString::fromUtf8("hdr10plus")), 0, false, { 0, 17, 15 },
            { "create flags 32 matrix bt2020", "video 320x240 rate 25/1 format 15 rotation 0" } },
        { "hdr without yuv420p10", hdrCapable, setting("video-color-transfer", CVxString::fromUtf8("st2084")), 0, false,
            { 0, 17 }, { "video 320x240 rate 25/1 format 17 rotation 0" } },
        { "bt601", eightBit, setting("encode-yuv-color-matrix", CVxString::fromUtf8("bt601")), 0, true, { 0 },
            { "create flags 0 matrix bt601" } },
        { "bt601 for mpeg2", eightBit,
            SettingsOf({ { "encode-yuv-color-matrix", CVxString::fromUtf8("bt601") },
                { "video-encoder-name", CVxString::fromUtf8("mpeg2") } }),
            0, true, { 0 }, { "create flags 0 matrix none" } },
        { "interlaced", eightBit, setting("encode-frame-to-interlace-mode", true), 0, false, { 0 },
            { "create flags 32 matrix none", "video 320x240 rate 25/2 format 0 rotation 0" } },
        { "mirrored turn", eightBit, setting("video-stream-rotation", 1), 0x800, true, { 0 },
            { "video 320x240 rate 25/1 format 13 rotation 3" } },
        { "low rate", eightBit, setting("audio-encode-sample-rate", 8000), 0, true, { 0 },
            { "audio 16000 format 8 channels 2" } },
        { "high rate", eightBit, setting("audio-encode-sample-rate", 192000), 0, true, { 0 },
            { "audio 96000 format 8 channels 2" } },
        { "amr-wb", eightBit, setting("audio-encoder-name", CVxString::fromUtf8("amr-wb")), 0, true, { 0 },
            { "audio 16000 format 8 channels 1" } },
        { "mono streams", eightBit, setting("audio-channels-per-stream", CVxString::fromUtf8("mono")), 0, true, { 0 },
            { "create flags 262144 matrix none", "audio 44100 format 8 channels 1" } },
    };
    SWriterScript negotiating;
    makeScriptedEngine(negotiating);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script->gpuInput = c.gpuWriter;
        script->pixelFormats = c.pixelFormats;
        outputResolution = c.resolution;
        callback.clear();
        record->clear();
        ASSERT_TRUE(compile(std::string(c.name) + ".mp4", kSecond, c.settings, c.flags));
        ASSERT_TRUE(record->waitFor("start"));
        engine->stop(1);
        for (const std::string& expected : c.expected)
            EXPECT_THAT(record->calls(), Contains(expected));
    }
}

} // namespace
