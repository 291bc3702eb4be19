#include "CVxFFMpegVideoEncoderAMF_p.h"
#include "CVxFFMpegVideoEncoderNVENC_p.h"
#include "CVxFFMpegVideoEncoderQSV_p.h"
#include "HardwareEncoderTesting.h"
#include "VxComputeVideoBitrate.h"
#include "WriterTesting.h"

#include <gtest/gtest.h>

namespace {

// Builds a kind directly, without the writer's selection around it. Quick Sync is the default
// branch, which also gives the function a result for values outside the named cases.
std::unique_ptr<CVxFFMpegVideoEncoder> makeKind(
    EVxVideoEncoderKind kind, const std::shared_ptr<IVxHardwareEncoderRuntime>& runtime)
{
    switch (kind) {
    case VxVideoEncoderNvenc:
        return std::make_unique<CVxFFMpegVideoEncoderNVENC>(nullptr, runtime);
    case VxVideoEncoderAmf:
        return std::make_unique<CVxFFMpegVideoEncoderAMF>(nullptr, runtime);
    default:
        return std::make_unique<CVxFFMpegVideoEncoderQSV>(nullptr, runtime);
    }
}

class CVxFFMpegHardwareVideoEncoderTest : public WriterTest {
protected:
    // Writers whose hardware kinds run over the stand-in runtime.
    CWriterKit standInKit()
    {
        // Binds the kit to the runtime held at this moment, so a test that replaces the runtime
        // must do so before it asks for a kit.
        return CWriterKit(CVxComPtr<IVxAVFileWriterFactory>(
            new CVxFFMpegFileWriterFactory(nullptr, VxHardwareVideoEncoderMakers(runtime))));
    }
    // The encoders that opened a file, in order, from the vendor encoders' names.
    std::vector<std::string> openedEncoders() const
    {
        // Availability tests open at 1920x1080, so other sizes belong to an export. A run of that
        // size would be miscounted, so the runs here must be of another. Failed attempts are
        // listed too.
        std::vector<std::string> names;
        for (const SEncoderOpen& open : runtime->opens) {
            if (open.width != 1920 || open.height != 1080)
                names.push_back(open.encoder);
        }
        return names;
    }
    // The other half of the split: encoders opened at 1920x1080 to find out whether they work.
    std::vector<std::string> testOpens() const
    {
        std::vector<std::string> names;
        for (const SEncoderOpen& open : runtime->opens) {
            if (open.width == 1920 && open.height == 1080)
                names.push_back(open.encoder);
        }
        return names;
    }

    // Shared with the encoders, so a test can go on changing failures and reading opens after the
    // writer is made. The table tests put in a fresh one per case.
    std::shared_ptr<CStandInEncoderRuntime> runtime = std::make_shared<CStandInEncoderRuntime>();
};

TEST_F(CVxFFMpegHardwareVideoEncoderTest, OnThisMachineNoHardwareEncoderIsAvailableAndExportsUseTheSoftwareOne)
{
    // No rendering context is current on this thread, so the checks learn the GPU through one of
    // their own; it is no NVIDIA one, FFmpeg has no AMF encoder and no Media SDK implementation
    // loads: every check fails, and only NVENC's says why.
    for (const EVxVideoEncoderKind kind : { VxVideoEncoderNvenc, VxVideoEncoderAmf, VxVideoEncoderQuickSync }) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(makeKind(kind, VxSystemHardwareEncoderRuntime())->IsAvailable());
    }
    for (const std::string& record : fileRecords())
        EXPECT_NE(record.find("Current GPU device isn't nvidia"), std::string::npos) << record;

    const CVxComPtr<IVxAVFileWriter> writer = createWriter("software.mp4");
    SWriteRun run;
    run.audio = false;
    run.frames = 5;
    writeFile(writer.get(), run);
    // The first message shows that the hardware kinds were considered, the absence of the second
    // that none of them was chosen.
    EXPECT_TRUE(logged("Check availability for hardware encoder."));
    EXPECT_FALSE(logged("Using Hardware encoder"));
    const QJsonObject video = FirstStreamOf(ProbeMediaFile(pathOf("software.mp4")), "video");
    EXPECT_EQ(video.value("codec_name").toString().toStdString(), "h264");
    // The software encoder's own constant quality.
    EXPECT_NE(EncoderOptionsOf(pathOf("software.mp4")).find("crf=23.0"), std::string::npos);
}

TEST_F(CVxFFMpegHardwareVideoEncoderTest, ChecksAvailabilityAsEachKindSays)
{
    // The last three columns are expectations. Availability and the test open differ when an
    // encoder is present but does not open. NVENC needs a context, a matching vendor and a present
    // encoder before it tries to open, so failing one of these leaves no open behind. AMF and
    // Quick Sync pass without a context and with vendor 0, and they fail without a log record.
    const struct {
        const char* name;
        EVxVideoEncoderKind kind;
        bool hasContext;
        std::int32_t vendor;
        const char* missing;
        const char* failingOpen;
        bool available;
        bool testOpened;
        const char* record;
    } cases[] = {
        { "nvenc", VxVideoEncoderNvenc, true, 6, "", "", true, true, "" },
        { "nvenc without a context", VxVideoEncoderNvenc, false, 6, "", "", false, false, "" },
        { "nvenc on intel", VxVideoEncoderNvenc, true, 4, "", "", false, false,
            "Current GPU device isn't nvidia, gpuVendor = 4" },
        { "nvenc missing", VxVideoEncoderNvenc, true, 6, "h264_nvenc", "", false, false,
            "Can't find h264_nvenc encoder in ffmpeg." },
        { "nvenc not opening", VxVideoEncoderNvenc, true, 6, "", "h264_nvenc", false, true,
            "Open h264_nvenc encoder failed!" },
        { "amf", VxVideoEncoderAmf, false, 0, "", "", true, true, "" },
        { "amf missing", VxVideoEncoderAmf, true, 6, "h264_amf", "", false, false, "" },
        { "amf not opening", VxVideoEncoderAmf, true, 6, "", "h264_amf", false, true, "" },
        { "qsv", VxVideoEncoderQuickSync, false, 0, "", "", true, true, "" },
        { "qsv not opening", VxVideoEncoderQuickSync, true, 4, "", "h264_qsv", false, true, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fileRecords().clear();
        // A new runtime starts with no recorded opens and no failures from the case before.
        runtime = std::make_shared<CStandInEncoderRuntime>();
        runtime->hasContext = c.hasContext;
        runtime->vendor = c.vendor;
        if (*c.missing)
            runtime->missing.insert(c.missing);
        if (*c.failingOpen)
            runtime->failingOpens.insert(c.failingOpen);
        EXPECT_EQ(makeKind(c.kind, runtime)->IsAvailable(), c.available);
        // Also protects front() below, which needs at least one entry.
        ASSERT_EQ(runtime->opens.size(), c.testOpened ? 1u : 0u);
        if (c.testOpened) {
            const SEncoderOpen& open = runtime->opens.front();
            // The test open uses a fixed 1/30 time base, NV12 and no private options, regardless
            // of what an export will ask for later.
            EXPECT_EQ(open.timeBase.num, 1);
            EXPECT_EQ(open.timeBase.den, 30);
            EXPECT_EQ(open.pixelFormat, AV_PIX_FMT_NV12);
            EXPECT_TRUE(open.options.empty());
            // The check opens the H.264 encoder of the kind; the next test shows the same for a
            // writer set to HEVC.
            EXPECT_EQ(open.encoder.substr(0, 5), "h264_");
        }
        if (*c.record) {
            ASSERT_EQ(fileRecords().size(), 1u);
            EXPECT_NE(fileRecords().front().find(c.record), std::string::npos) << fileRecords().front();
        } else {
            EXPECT_TRUE(fileRecords().empty());
        }
    }
}

TEST_F(CVxFFMpegHardwareVideoEncoderTest, TriesNvencAmfQuickSyncThenSoftwareUntilOneOpens)
{
    // The test opens show which kinds were checked, the export opens which were tried. In "no
    // amf", AMF is absent and so never opened, NVENC passes its check but fails at the export, and
    // QSV takes over. With "vp9" the checks still run, but no export reaches a hardware kind. The
    // no-hardware flag drops the checks as well.
    const struct {
        const char* name;
        std::vector<std::string> missing;
        std::vector<std::string> failingOpens;
        const char* encoderName; // "video-encoder-name"
        std::uint32_t flags;
        std::vector<std::string> testOpens;
        std::vector<std::string> opened; // every export open tried, in order
        const char* used; // "" for the software encoder
    } cases[] = {
        { "all available", {}, {}, "", 0x20, { "h264_nvenc", "h264_amf", "h264_qsv" }, { "h264_nvenc" }, "NVENC" },
        { "nvenc fails to open", {}, { "h264_nvenc" }, "", 0x20, { "h264_nvenc", "h264_amf", "h264_qsv" },
            { "h264_nvenc", "h264_amf" }, "AMF" },
        { "no amf", { "h264_amf" }, { "h264_nvenc" }, "", 0x20, { "h264_nvenc", "h264_qsv" },
            { "h264_nvenc", "h264_qsv" }, "QSV" },
        { "none opens", {}, { "h264_nvenc", "h264_amf", "h264_qsv" }, "", 0x20,
            { "h264_nvenc", "h264_amf", "h264_qsv" }, { "h264_nvenc", "h264_amf", "h264_qsv" }, "" },
        { "hevc first", {}, {}, "HEVC", 0x20, { "h264_nvenc", "h264_amf", "h264_qsv" }, { "hevc_nvenc" }, "NVENC" },
        { "vp9 has no hardware kind", {}, {}, "vp9", 0x20, { "h264_nvenc", "h264_amf", "h264_qsv" }, {}, "" },
        { "software only", {}, {}, "", 0x20 | VX_AVFILE_WRITER_FLAG_NO_HARDWARE_ENCODER, {}, {}, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fileRecords().clear();
        runtime = std::make_shared<CStandInEncoderRuntime>();
        runtime->missing.insert(c.missing.begin(), c.missing.end());
        CWriterKit kit = standInKit();
        // Every kind passes its check; the failing ones fail at the export's open.
        const CVxComPtr<IVxAVFileWriter> writer = kit.createWriter(std::string(c.name) + ".mkv",
            SettingsOf({ { "video-encoder-name", CVxString::fromUtf8(c.encoderName) } }), c.flags);
        // By the time the formats are known the availability checks must have run, which the
        // comparison below confirms.
        std::vector<std::int32_t> formats;
        writer->GetSupportedPixelFormats(&formats);
        EXPECT_EQ(testOpens(), c.testOpens);
        // Added only after the checks: set earlier, these encoders would fail there and drop out
        // before the export, and the fallback from one open to the next would go untested.
        runtime->failingOpens.insert(c.failingOpens.begin(), c.failingOpens.end());
        SWriteRun run;
        run.audio = false;
        run.frames = 4;
        kit.writeFile(writer.get(), run);
        // Includes the attempts that failed, so it pins the order as well as the final choice.
        EXPECT_EQ(openedEncoders(), c.opened);
        EXPECT_EQ(logged("Using Hardware encoder"), *c.used != '\0');
        if (*c.used) {
            EXPECT_TRUE(logged(std::string("Using Hardware encoder(") + c.used + ")."));
        }
        // The fallback happens while the export starts, so the full count and the right last
        // picture show that no frame was lost to it.
        const std::vector<SDecodedPicture> pictures = DecodePictures(kit.pathOf(std::string(c.name) + ".mkv"));
        ASSERT_EQ(pictures.size(), std::size_t(run.frames));
        EXPECT_LT(PictureError(pictures.back(), run.frames - 1), 4.0);
    }
}

TEST_F(CVxFFMpegHardwareVideoEncoderTest, EachKindHandsFFmpegItsOwnSettings)
{
    const std::map<std::string, std::string> none;
    // The rows hide the earlier kinds to reach the one under test. Low latency and HEVC must leave
    // NVENC's private options unchanged, and the matrix setting must show up in the color space
    // alone.
    const struct {
        const char* name;
        std::vector<std::string> missing; // the kinds before the one under test
        const char* encoderName;
        const char* matrix; // "encode-yuv-color-matrix"
        std::uint32_t flags;
        const char* encoder;
        int compressionLevel;
        std::map<std::string, std::string> options;
        AVColorSpace colorSpace;
    } cases[] = {
        { "nvenc", {}, "", "", 0x20, "h264_nvenc", -1, { { "preset", "fast" } }, AVCOL_SPC_UNSPECIFIED },
        { "nvenc hevc", {}, "hevc", "", 0x20, "hevc_nvenc", -1, { { "preset", "fast" } }, AVCOL_SPC_UNSPECIFIED },
        { "nvenc bt601", {}, "", "bt601", 0x20, "h264_nvenc", -1, { { "preset", "fast" } }, AVCOL_SPC_BT470BG },
        { "nvenc low latency", {}, "", "", 0x20 | VX_AVFILE_WRITER_FLAG_LOW_LATENCY, "h264_nvenc", -1,
            { { "preset", "fast" } }, AVCOL_SPC_UNSPECIFIED },
        { "amf", { "h264_nvenc" }, "", "", 0x20, "h264_amf", -1,
            { { "quality", "speed" }, { "me_half_pel", "0" }, { "me_quarter_pel", "0" } }, AVCOL_SPC_UNSPECIFIED },
        { "amf bt2020", { "h264_nvenc" }, "", "bt2020", 0x20, "h264_amf", -1,
            { { "quality", "speed" }, { "me_half_pel", "0" }, { "me_quarter_pel", "0" } }, AVCOL_SPC_BT2020_NCL },
        { "qsv", { "h264_nvenc", "h264_amf" }, "", "", 0x20, "h264_qsv", 7, none, AVCOL_SPC_UNSPECIFIED },
        { "qsv hevc", { "h264_nvenc", "h264_amf" }, "hevc", "", 0x20, "hevc_qsv", 7, none, AVCOL_SPC_UNSPECIFIED },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime = std::make_shared<CStandInEncoderRuntime>();
        runtime->missing.insert(c.missing.begin(), c.missing.end());
        CWriterKit kit = standInKit();
        const CVxSettingsMap settings = SettingsOf({ { "video-encoder-name", CVxString::fromUtf8(c.encoderName) },
            { "encode-yuv-color-matrix", CVxString::fromUtf8(c.matrix) } });
        const CVxComPtr<IVxAVFileWriter> writer = kit.createWriter(std::string(c.name) + ".mp4", settings, c.flags);
        SWriteRun run;
        run.audio = false;
        run.frames = 3;
        kit.writeFile(writer.get(), run);
        // Exactly one export open is expected, so the last record read below is surely that of the
        // encoder under test.
        ASSERT_EQ(openedEncoders(), std::vector<std::string> { c.encoder });
        const SEncoderOpen& open = runtime->opens.back();
        EXPECT_EQ(open.width, run.width);
        EXPECT_EQ(open.timeBase.num, 1);
        // The run's own 25 frames a second, in contrast to the 1/30 of the availability test.
        EXPECT_EQ(open.timeBase.den, 25);
        EXPECT_EQ(open.maxBFrames, 0);
        // Computed from the same size, flags and settings as the writer gets, so the test follows
        // the formula rather than fixed numbers. Equal minimum, maximum and target rates ask for a
        // constant bitrate.
        const std::int64_t bitrate = VxComputeVideoBitrate(
            std::uint32_t(run.width), std::uint32_t(run.height), c.flags & VX_AVFILE_WRITER_FLAG_LOW_LATENCY, settings);
        EXPECT_EQ(open.bitRate, bitrate);
        EXPECT_EQ(open.maxRate, bitrate);
        EXPECT_EQ(open.minRate, bitrate);
        // Quick Sync sets level 7; the -1 of the other kinds is FFmpeg's value for the default.
        EXPECT_EQ(open.compressionLevel, c.compressionLevel);
        EXPECT_EQ(open.gopSize, 30);
        EXPECT_TRUE(open.closedGop);
        EXPECT_EQ(open.options, c.options);
        EXPECT_EQ(open.matrix, c.colorSpace);
        // Naming a matrix also marks the video as limited range; with no matrix both fields stay
        // unspecified.
        EXPECT_EQ(open.range, *c.matrix ? AVCOL_RANGE_MPEG : AVCOL_RANGE_UNSPECIFIED);
        EXPECT_FALSE(open.hardwareFrames);
        // Host frames never reach for the vendors' GPU paths.
        EXPECT_FALSE(logged("Load symbol form nvcuda.dll failed."));
        EXPECT_FALSE(logged("Using GPU input frame for encoder."));
        EXPECT_EQ(DecodePictures(kit.pathOf(std::string(c.name) + ".mp4")).size(), std::size_t(run.frames));
    }
}

TEST_F(CVxFFMpegHardwareVideoEncoderTest, HdrOutputChecksNoHardwareKind)
{
    CWriterKit kit = standInKit();
    // The HLG transfer makes this an HDR export, for which even the availability checks must be
    // left out, unlike the VP9 case above, where they still run.
    const CVxComPtr<IVxAVFileWriter> writer = kit.createWriter("hdr.mov",
        SettingsOf({ { "video-encoder-name", CVxString::fromUtf8("hevc") },
            { "video-color-transfer", CVxString::fromUtf8("hlg") } }));
    SWriteRun run;
    run.audio = false;
    run.frames = 3;
    // The bit depth, the stream's input format and the frames' format change together, since the
    // writer is fed 10-bit pictures from end to end.
    run.bitDepth = 10;
    run.inputPixelFormat = VxPixelFormatYUV420P10LE;
    run.framePixelFormat = VxPixelFormatYUV420P10LE;
    kit.writeFile(writer.get(), run);
    // Counts test opens and export opens alike, so no hardware encoder may have been touched at
    // all.
    EXPECT_TRUE(runtime->opens.empty());
    EXPECT_FALSE(logged("Check availability for hardware encoder."));
}

} // namespace
