#include "GpuEffectFrameTest.h"
#include "WriterTesting.h"

#include <gtest/gtest.h>

namespace {

// Writers fed with GPU frames of the test picture, read back through the effect framework on this
// thread's rendering context.
class CVxFFMpegVideoEncoderGpuTest : public GpuEffectFrameTest {
protected:
    void SetUp() override
    {
        GpuEffectFrameTest::SetUp();
        kit = std::make_unique<CWriterKit>(manager.get());
    }
    void TearDown() override
    {
        kit.reset();
        GpuEffectFrameTest::TearDown();
    }
    CVxComPtr<IVxVideoFrame> gpuPicture(const SWriteRun& run, int index)
    {
        const SGpuTestGeometry geometry { { unsigned(run.width), unsigned(run.height), 0, 0 } };
        return UploadedFrame(geometry, TestPictureBytes(run.width, run.height, index));
    }

    std::unique_ptr<CWriterKit> kit;
};

TEST_F(CVxFFMpegVideoEncoderGpuTest, EncodesGpuFramesAtTheOutputBitDepthInTheColourMatrixAskedFor)
{
    const struct {
        const char* file;
        const char* encoderName;
        const char* matrix; // "encode-yuv-color-matrix"
        int bitDepth;
        const char* pixelFormat;
        const char* profile;
        const char* colorSpace;
    } cases[] = {
        { "gpu8.mp4", "", "", 0, "yuv420p", "High", "bt709" },
        { "gpu10.mp4", "", "", 10, "yuv420p10le", "High 10", "bt709" },
        { "gpu10.mov", "hevc", "", 10, "yuv420p10le", "Main 10", "bt709" },
        { "bt601.mp4", "", "bt601", 0, "yuv420p", "High", "bt470bg" },
        { "bt2020.mp4", "", "bt2020", 0, "yuv420p", "High", "bt2020nc" },
        { "bt2020.mov", "hevc", "bt2020", 10, "yuv420p10le", "Main 10", "bt2020nc" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CVxComPtr<IVxAVFileWriter> writer = kit->createWriter(c.file,
            SettingsOf({ { "video-encoder-name", CVxString::fromUtf8(c.encoderName) },
                { "encode-yuv-color-matrix", CVxString::fromUtf8(c.matrix) } }),
            0);
        ASSERT_TRUE(writer->UsesGpuInput());
        SWriteRun run;
        run.frames = 5;
        run.bitDepth = c.bitDepth;
        kit->writeFile(writer.get(), run, [&](int index) { return gpuPicture(run, index); });

        const QJsonObject video = FirstStreamOf(ProbeMediaFile(kit->pathOf(c.file)), "video");
        EXPECT_EQ(video.value("pix_fmt").toString().toStdString(), c.pixelFormat);
        EXPECT_EQ(video.value("profile").toString().toStdString(), c.profile);
        EXPECT_EQ(video.value("color_space").toString().toStdString(), c.colorSpace);
        const std::vector<SDecodedPicture> pictures = DecodePictures(kit->pathOf(c.file));
        ASSERT_EQ(pictures.size(), std::size_t(run.frames));
        for (int i = 0; i < run.frames; ++i) {
            EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 4.0) << "frame " << i;
            EXPECT_GT(PictureError(pictures[std::size_t(i)], i + 1), 6.0) << "frame " << i;
        }
    }
}

TEST_F(CVxFFMpegVideoEncoderGpuTest, ReadsGpuFramesBackWithTheMatrixTheStreamIsTaggedWith)
{
    // Saturated colours show a wrong matrix most; BT.2020 comes in its usual non-constant form.
    const std::uint8_t colour[3] = { 200, 30, 40 };
    for (const char* matrix : { "bt601", "bt2020" }) {
        SCOPED_TRACE(matrix);
        const std::string file = std::string(matrix) + "-solid.mp4";
        const CVxComPtr<IVxAVFileWriter> writer
            = kit->createWriter(file, SettingsOf({ { "encode-yuv-color-matrix", CVxString::fromUtf8(matrix) } }), 0);
        SWriteRun run;
        run.audio = false;
        run.frames = 2;
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < run.width * run.height; ++i)
            bytes.insert(bytes.end(), { colour[0], colour[1], colour[2], 255 });
        kit->writeFile(writer.get(), run, [&](int) {
            return UploadedFrame({ { unsigned(run.width), unsigned(run.height), 0, 0 } }, bytes);
        });
        const std::vector<SDecodedPicture> pictures = DecodePictures(kit->pathOf(file));
        ASSERT_FALSE(pictures.empty());
        const SDecodedPicture& picture = pictures.front();
        const std::size_t centre
            = (std::size_t(picture.height / 2) * std::size_t(picture.width) + picture.width / 2) * 3;
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(int(picture.rgb[centre + c]), int(colour[c]), 3) << "channel " << c;
    }
}

TEST_F(CVxFFMpegVideoEncoderGpuTest, WritesGifFromGpuFramesInThreeThreeTwoColour)
{
    const CVxComPtr<IVxAVFileWriter> writer
        = kit->createWriter("clip.gif", SettingsOf({ { "video-encoder-name", CVxString::fromUtf8("gif") } }), 0);
    SWriteRun run;
    run.audio = false;
    run.frames = 4;
    run.frameRate = { 10, 1 };
    kit->writeFile(writer.get(), run, [&](int index) { return gpuPicture(run, index); });
    CVxString codecName;
    writer->GetVideoCodecName(&codecName);
    EXPECT_EQ(codecName.toStdString(), "gif");

    const QJsonObject video = FirstStreamOf(ProbeMediaFile(kit->pathOf("clip.gif")), "video");
    EXPECT_EQ(video.value("codec_name").toString().toStdString(), "gif");
    const std::vector<SDecodedPicture> pictures = DecodePictures(kit->pathOf("clip.gif"));
    ASSERT_EQ(pictures.size(), std::size_t(run.frames));
    // Three bits of red and green and two of blue lose up to a quarter of the blue range.
    for (int i = 0; i < run.frames; ++i)
        EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 20.0) << "frame " << i;
}

TEST_F(CVxFFMpegVideoEncoderGpuTest, RefusesHostFramesAndFramesOfAnotherSize)
{
    const CVxComPtr<IVxAVFileWriter> writer = kit->createWriter("refused.mp4", {}, 0);
    ASSERT_EQ(writer->AddVideoStream({ 320, 240, { 1, 1 }, { 1, 1 }, 0 }, { 25, 1 }, VxPixelFormatTextureRGBA8, 0),
        VxResultSuccess);
    ASSERT_EQ(writer->Start(), VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> host = MakeTestPictureFrame(320, 240, 0);
    EXPECT_EQ(writer->WriteVideoFrame(host.get(), 0), VxResultFailure);
    SWriteRun small;
    small.width = 160;
    small.height = 120;
    EXPECT_EQ(writer->WriteVideoFrame(gpuPicture(small, 0).get(), 0), VxResultFailure);
    SWriteRun fitting;
    EXPECT_EQ(writer->WriteVideoFrame(gpuPicture(fitting, 0).get(), 0), VxResultSuccess);
    writer->BeginVideoFlush();
    EXPECT_EQ(writer->Finish(), VxResultSuccess);
    EXPECT_EQ(DecodePictures(kit->pathOf("refused.mp4")).size(), 1u);
}

} // namespace
