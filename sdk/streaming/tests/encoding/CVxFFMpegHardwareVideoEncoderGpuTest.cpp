#include "CVxFFMpegVideoEncoderNVENC_p.h"
#include "GpuEffectFrameTest.h"
#include "HardwareEncoderTesting.h"
#include "WriterTesting.h"

#include <gtest/gtest.h>

namespace {

// Hardware kinds given GPU frames of the test picture on this thread's rendering context
// (llvmpipe), with the log collected.
class CVxFFMpegHardwareVideoEncoderGpuTest : public GpuEffectFrameTest {
protected:
    void SetUp() override
    {
        GpuEffectFrameTest::SetUp();
        // Drops what the base set-up may have logged, because the NVENC test expects exactly one
        // record.
        fileRecords().clear();
        VxSetLogToFile(true);
    }
    // Finds the text anywhere in a record, so that callers need not know what surrounds it.
    bool logged(const std::string& text) const
    {
        for (const std::string& record : fileRecords()) {
            if (record.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // Uploads the numbered test picture at the run's size, so that the decoded output can be
    // compared by the same number.
    CVxComPtr<IVxVideoFrame> gpuPicture(const SWriteRun& run, int index)
    {
        const SGpuTestGeometry geometry { { unsigned(run.width), unsigned(run.height), 0, 0 } };
        return UploadedFrame(geometry, TestPictureBytes(run.width, run.height, index));
    }
};

TEST_F(CVxFFMpegHardwareVideoEncoderGpuTest, NvencIsNotAvailableOnThisGpu)
{
    CVxFFMpegVideoEncoderNVENC nvenc(nullptr, VxSystemHardwareEncoderRuntime());
    EXPECT_FALSE(nvenc.IsAvailable());
    ASSERT_EQ(fileRecords().size(), 1u);
    EXPECT_NE(fileRecords().front().find("Current GPU device isn't nvidia, gpuVendor = "), std::string::npos)
        << fileRecords().front();
}

TEST_F(CVxFFMpegHardwareVideoEncoderGpuTest, EncodesReadBackFramesWhenTheVendorsGpuInputCannotBeSetUp)
{
    const struct {
        const char* kind;
        std::vector<std::string> missing; // the kinds before the one under test
        const char* failure;
    } cases[] = {
        // CUDA's driver library does not load here.
        { "NVENC", {}, "Load symbol form nvcuda.dll failed." },
        // This FFmpeg has no Direct3D 11 device type.
        { "AMF", { "h264_nvenc" }, "av_hwdevice_ctx_alloc() failed." },
        // No Media SDK implementation opens a device here.
        { "QSV", { "h264_nvenc", "h264_amf" }, "av_hwdevice_ctx_create() failed for QSV! error string=" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fileRecords().clear();
        const auto runtime = std::make_shared<CStandInEncoderRuntime>();
        // The kinds are tried in the order NVENC, AMF, QSV. Taking the earlier encoders away makes
        // the choice fall on the kind under test.
        runtime->missing.insert(c.missing.begin(), c.missing.end());
        CWriterKit kit(CVxComPtr<IVxAVFileWriterFactory>(
            new CVxFFMpegFileWriterFactory(manager.get(), VxHardwareVideoEncoderMakers(runtime))));
        const std::string file = std::string(c.kind) + ".mp4";
        const CVxComPtr<IVxAVFileWriter> writer = kit.createWriter(file, {}, 0);
        ASSERT_TRUE(writer->UsesGpuInput());
        SWriteRun run;
        run.audio = false;
        run.frames = 4;
        // The callback replaces the default host frames with uploaded ones, drawn up per frame
        // number.
        kit.writeFile(writer.get(), run, [&](int index) { return gpuPicture(run, index); });

        EXPECT_TRUE(logged(c.failure));
        EXPECT_FALSE(logged("Using GPU input frame for encoder."));
        EXPECT_TRUE(logged(std::string("Using Hardware encoder(") + c.kind + ")."));
        // The export's open is the last one recorded, after the opens of the availability checks.
        // Host frames in YUV420P show that the fallback was in place before the encoder opened.
        const SEncoderOpen& open = runtime->opens.back();
        EXPECT_FALSE(open.hardwareFrames);
        EXPECT_EQ(open.pixelFormat, AV_PIX_FMT_YUV420P);
        const std::vector<SDecodedPicture> pictures = DecodePictures(kit.pathOf(file));
        ASSERT_EQ(pictures.size(), std::size_t(run.frames));
        for (int i = 0; i < run.frames; ++i)
            EXPECT_LT(PictureError(pictures[std::size_t(i)], i), 4.0) << "frame " << i;
    }
}

} // namespace
