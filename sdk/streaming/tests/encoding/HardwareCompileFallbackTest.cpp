/*
 * Runs whole compiles through the file-writer stage with a hardware encoder kind placed ahead of
 * the software one, and checks both what the application is told and what ends up in the file. A
 * hardware encoder that opens but fails later ends its compile with an error, and a second compile
 * to the same name with hardware turned off has to succeed. One that cannot open is passed over
 * within the same compile. Each run starts the compile first, then pushes its frames, then waits
 * for the completion call.
 */
#include "CVxFFMpegFileWriterFactory_p.h"
#include "FileWriterStageFixture.h"
#include "HardwareEncoderTesting.h"
#include "WriterTesting.h"

#include <gtest/gtest.h>

namespace {

// A compile of the engine's file-writer stage whose writers have a hardware kind of the test's own
// before the software encoder.
class HardwareCompileFallbackTest : public FileWriterStageTest {
protected:
    void makeEngineWith(const VxVideoEncoderMaker& hardware)
    {
        // The lambda holds its own copy of the maker, so it does not depend on the caller's
        // argument outliving this method.
        makeStageEngine([hardware](IVxVideoEffectResourceManager* manager, IVxAVFileWriterFactory** out) {
            *out = new CVxFFMpegFileWriterFactory(manager, { hardware });
            return VxResultSuccess;
        });
    }
    std::vector<std::string> completions() const { return callsStartingWith("onCompileCompleted"); }

    std::shared_ptr<CStandInEncoderRuntime> runtime = std::make_shared<CStandInEncoderRuntime>();
};

TEST_F(HardwareCompileFallbackTest, AHardwareEncoderFailingMidwayFailsTheCompileAndASoftwareRetryWritesTheFile)
{
    const std::shared_ptr<IVxHardwareEncoderRuntime> standIn = runtime;
    makeEngineWith([standIn](CVxFFMpegFileWriter* writer) { return std::make_unique<CFailingNvenc>(writer, standIn); });
    ASSERT_TRUE(compile("movie.mp4"));
    SStageFeed feed;
    feed.frames = 12;
    // With the streams left open the compile cannot finish normally, so a completion can come only
    // from the encoder's failure at the third of the 12 frames.
    feed.endStreams = false;
    ASSERT_TRUE(push(feed));
    // Code 3 of a hardware compile: the application's cue to compile once more in software.
    EXPECT_EQ(waitForCompletion(), "onCompileCompleted 1 1 3 'Failed to handle arrived video frame.' 0");
    EXPECT_TRUE(hasFileRecord("Using Hardware encoder(NVENC)."));

    ASSERT_TRUE(compile("movie.mp4", kSecond, {}, VX_AVFILE_WRITER_FLAG_NO_HARDWARE_ENCODER));
    feed.frames = 25;
    feed.endStreams = true;
    ASSERT_TRUE(push(feed));
    // The first compile's completion is still in the recorded calls, so the retry is done only
    // when there are two, and its own is the last.
    pumpUntil([&] { return completions().size() == 2; });
    ASSERT_EQ(completions().size(), 2u);
    EXPECT_EQ(completions().back(), completedInto("movie.mp4", false));
    const QJsonObject video = FirstStreamOf(ProbeMediaFile(pathOf("movie.mp4"), { "-count_frames" }), "video");
    EXPECT_EQ(video.value("codec_name").toString().toStdString(), "h264");
    EXPECT_EQ(NumberField(video, "nb_read_frames"), 25);
    const std::vector<SDecodedPicture> pictures = DecodePictures(pathOf("movie.mp4"));
    ASSERT_EQ(pictures.size(), 25u);
    // Counted from zero, 24 is the last of 25 frames. The failed attempt was fed only 12, so this
    // picture must come from the retry.
    EXPECT_LT(PictureError(pictures.back(), 24), 4.0);
}

TEST_F(HardwareCompileFallbackTest, AHardwareEncoderThatDoesNotOpenLeavesTheCompileToTheSoftwareEncoder)
{
    // Its check passes; only the export's own open fails.
    runtime->failingExportOpens.insert("h264_nvenc");
    const std::shared_ptr<IVxHardwareEncoderRuntime> standIn = runtime;
    makeEngineWith([standIn](CVxFFMpegFileWriter* writer) {
        return std::make_unique<CVxFFMpegVideoEncoderNVENC>(writer, standIn);
    });
    ASSERT_TRUE(compile("movie.mp4"));
    SStageFeed feed;
    feed.frames = 25;
    ASSERT_TRUE(push(feed));
    EXPECT_EQ(waitForCompletion(), completedInto("movie.mp4"));
    EXPECT_TRUE(hasFileRecord("avcodec_open2() failed for NVENC encoder! error string="));
    EXPECT_FALSE(hasFileRecord("Using Hardware encoder"));
    EXPECT_EQ(DecodePictures(pathOf("movie.mp4")).size(), 25u);
}

} // namespace
