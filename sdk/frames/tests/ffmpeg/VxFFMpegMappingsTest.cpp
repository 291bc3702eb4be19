/*
 * Checks the helpers that translate between the SDK's numbers for pixel formats, sample formats
 * and colour and those of FFmpeg, and the HDR metadata and stream helpers beside them. Most
 * conversions run over tables, so a further mapping is covered by adding a row. The metadata tests
 * start from known bytes, which shows what a helper wrote and what it left alone. The stream tests
 * build their contexts by hand with FFmpeg's allocators, without opening a file, and free them
 * again in the same test.
 */
#include "VxFFMpegColor.h"
#include "VxFFMpegFormats.h"
#include "VxFFMpegStreams.h"
#include "VxPixelFormat.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/hdr_dynamic_metadata.h>
#include <libavutil/imgutils.h>
#include <libavutil/mastering_display_metadata.h>
}

#include <QSize>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(VxFFMpegFormatsTest, PixelFormatsMapBothWays)
{
    const struct {
        int sdk;
        AVPixelFormat av;
    } pairs[] = {
        { VxPixelFormatYUV420P, AV_PIX_FMT_YUV420P },
        { VxPixelFormatYUYV422, AV_PIX_FMT_YUYV422 },
        { VxPixelFormatYUV422P, AV_PIX_FMT_YUV422P },
        { VxPixelFormatUYVY422, AV_PIX_FMT_UYVY422 },
        { VxPixelFormatNV12, AV_PIX_FMT_NV12 },
        { VxPixelFormatNV21, AV_PIX_FMT_NV21 },
        { VxPixelFormatYUVA420P, AV_PIX_FMT_YUVA420P },
        { VxPixelFormatGRAY8, AV_PIX_FMT_GRAY8 },
        { VxPixelFormatRGB24, AV_PIX_FMT_RGB24 },
        { VxPixelFormatBGR24, AV_PIX_FMT_BGR24 },
        { VxPixelFormatARGB, AV_PIX_FMT_ARGB },
        { VxPixelFormatRGBA, AV_PIX_FMT_RGBA },
        { VxPixelFormatBGRA, AV_PIX_FMT_BGRA },
        { VxPixelFormatYUV420P10LE, AV_PIX_FMT_YUV420P10LE },
        { VxPixelFormatYUV422P10LE, AV_PIX_FMT_YUV422P10LE },
        { VxPixelFormatP010LE, AV_PIX_FMT_P010LE },
    };
    for (const auto& pair : pairs) {
        EXPECT_EQ(VxPixelFormatToAV(pair.sdk), pair.av) << pair.sdk;
        EXPECT_EQ(VxPixelFormatFromAV(pair.av), pair.sdk) << pair.sdk;
    }
    // The deprecated full-range J formats map one way: they come in as the plain format, so the
    // range is not in the SDK's number and converting back gives the plain FFmpeg format.
    EXPECT_EQ(VxPixelFormatFromAV(AV_PIX_FMT_YUVJ420P), VxPixelFormatYUV420P);
    EXPECT_EQ(VxPixelFormatFromAV(AV_PIX_FMT_YUVJ422P), VxPixelFormatYUV422P);
    // Texture formats have no FFmpeg counterpart here, and numbers outside the mapped set must
    // give AV_PIX_FMT_NONE too. The casts give the braced list a single element type.
    for (int unmapped : { int(VxPixelFormatTextureRGBA8), int(VxPixelFormatTextureRGBA16F), -1, 18 })
        EXPECT_EQ(VxPixelFormatToAV(unmapped), AV_PIX_FMT_NONE) << unmapped;
    for (AVPixelFormat unmapped : { AV_PIX_FMT_YUV444P, AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_NONE, AV_PIX_FMT_D3D11 })
        EXPECT_EQ(VxPixelFormatFromAV(unmapped), VxPixelFormatNone) << unmapped;
}

TEST(VxFFMpegFormatsTest, SampleFormatsKeepTheirNumbers)
{
    // The numbers agree with FFmpeg's, but the mapping is more than a cast: 10 is a real FFmpeg
    // format, AV_SAMPLE_FMT_S64, and still gives none.
    EXPECT_EQ(VxSampleFormatToAV(1), AV_SAMPLE_FMT_S16);
    EXPECT_EQ(VxSampleFormatToAV(8), AV_SAMPLE_FMT_FLTP);
    EXPECT_EQ(VxSampleFormatToAV(10), AV_SAMPLE_FMT_NONE);
    EXPECT_EQ(VxSampleFormatToAV(-2), AV_SAMPLE_FMT_NONE);
}

TEST(VxFFMpegColorTest, ColourCodes)
{
    EXPECT_TRUE(VxIsBt2020Primaries(AVCOL_PRI_BT2020));
    EXPECT_FALSE(VxIsBt2020Primaries(AVCOL_PRI_BT709));
    // The expected codes are 0 for BT.709, 1 for the standard-definition matrices and SMPTE 240M,
    // and 2 for both BT.2020 forms. An unspecified matrix falls back to 0.
    const struct {
        AVColorSpace matrix;
        int expected;
    } matrices[]
        = { { AVCOL_SPC_BT709, 0 }, { AVCOL_SPC_BT470BG, 1 }, { AVCOL_SPC_SMPTE170M, 1 }, { AVCOL_SPC_SMPTE240M, 1 },
              { AVCOL_SPC_BT2020_NCL, 2 }, { AVCOL_SPC_BT2020_CL, 2 }, { AVCOL_SPC_UNSPECIFIED, 0 } };
    for (const auto& c : matrices)
        EXPECT_EQ(VxColorSpaceFromAVMatrix(c.matrix), c.expected) << c.matrix;
    // PQ gives 1 and HLG gives 2; an SDR curve such as BT.709 gives 0.
    EXPECT_EQ(VxHdrTransferFromAV(AVCOL_TRC_SMPTE2084), 1);
    EXPECT_EQ(VxHdrTransferFromAV(AVCOL_TRC_ARIB_STD_B67), 2);
    EXPECT_EQ(VxHdrTransferFromAV(AVCOL_TRC_BT709), 0);
}

TEST(VxFFMpegColorTest, Bt2020MasteringDisplay)
{
    AVMasteringDisplayMetadata metadata = {};
    const float maximum = 1000.0f;
    const float minimum = 0.005f;
    // Both luminance bounds are needed. With one missing nothing is written, so the denominator
    // keeps the zero from the initialiser.
    VxFillBt2020MasteringDisplay(&maximum, nullptr, &metadata);
    EXPECT_EQ(metadata.max_luminance.den, 0); // untouched
    VxFillBt2020MasteringDisplay(&maximum, &minimum, &metadata);
    // The first index picks red, green or blue and the second x or y, so these are red x, green y
    // and blue y.
    EXPECT_DOUBLE_EQ(av_q2d(metadata.display_primaries[0][0]), 0.708);
    EXPECT_DOUBLE_EQ(av_q2d(metadata.display_primaries[1][1]), 0.797);
    EXPECT_DOUBLE_EQ(av_q2d(metadata.display_primaries[2][1]), 0.046);
    EXPECT_DOUBLE_EQ(av_q2d(metadata.white_point[0]), 0.3127);
    EXPECT_DOUBLE_EQ(av_q2d(metadata.max_luminance), 1000.0);
    // 0.005 has no exact float value, hence a tolerance here where 1000 can be compared directly.
    EXPECT_NEAR(av_q2d(metadata.min_luminance), 0.005, 1e-6);
    EXPECT_EQ(metadata.has_luminance, 0);
}

TEST(VxFFMpegColorTest, HdrPlusCopiesWhatIsInUse)
{
    AVDynamicHDRPlus source;
    // A non-zero pattern makes copied fields differ from zeroed ones.
    std::memset(&source, 0x5A, sizeof(source));
    source.num_windows = 2;
    // The byte pattern is no valid value of this enum, so each window gets a real one before the
    // struct is copied.
    for (AVHDRPlusColorTransformParams& window : source.params)
        window.overlap_process_option = AV_HDR_PLUS_OVERLAP_PROCESS_LAYERING;
    // With three percentiles in use, indexes 0 to 2 are copied and index 3 must come out as zero,
    // although the source holds the pattern there.
    source.params[1].num_distribution_maxrgb_percentiles = 3;
    source.params[1].num_bezier_curve_anchors = 200; // beyond the array: clamped
    source.params[1].distribution_maxrgb[2].percentage = 77;
    source.targeted_system_display_actual_peak_luminance[24][24] = { 3, 4 };
    AVDynamicHDRPlus copy;
    // The target starts with every bit set, so the zeros expected below prove that the copy clears
    // unused entries and does not just skip them.
    std::memset(&copy, 0xFF, sizeof(copy));
    VxCopyDynamicHdrPlus(source, &copy);
    EXPECT_EQ(copy.num_windows, 2);
    EXPECT_EQ(copy.itu_t_t35_country_code, source.itu_t_t35_country_code);
    EXPECT_EQ(copy.params[1].distribution_maxrgb[2].percentage, 77);
    EXPECT_EQ(copy.params[1].distribution_maxrgb[3].percentage, 0);
    EXPECT_EQ(copy.params[1].num_bezier_curve_anchors, 15);
    EXPECT_EQ(copy.params[2].center_of_ellipse_x, 0); // window not in use
    EXPECT_EQ(copy.params[0].center_of_ellipse_x, source.params[0].center_of_ellipse_x);
    EXPECT_EQ(copy.targeted_system_display_actual_peak_luminance[24][24].den, 4);
    EXPECT_EQ(std::memcmp(copy.mastering_display_actual_peak_luminance, source.mastering_display_actual_peak_luminance,
                  sizeof(source.mastering_display_actual_peak_luminance)),
        0);
}

TEST(VxFFMpegStreamsTest, AClipBeginsAtTheFilesStartAndItsPictureAtItsFirstFrame)
{
    constexpr std::int64_t kNone = AV_NOPTS_VALUE;
    // The offset is normally the file's start, with a stream's own start used if the file states
    // none. A picture that begins less than one frame after the file's start uses its own first
    // frame: 127920 / 90000 s is 1421333 microseconds, 21 ms after 1400000 and within the 40 ms of
    // a 25 fps frame. At 171000 ticks the gap is 500 ms, so the file's start stands. Results below
    // zero become 0.
    const struct {
        const char* name;
        std::int64_t fileStart; // microseconds
        std::int64_t streamStart; // 90 kHz ticks
        AVMediaType type;
        std::int64_t expected;
    } cases[] = {
        { "nothing stated", kNone, kNone, AVMEDIA_TYPE_VIDEO, 0 },
        { "only the stream's start", kNone, 126000, AVMEDIA_TYPE_AUDIO, 1400000 },
        { "an MPEG-TS start", 1400000, 126000, AVMEDIA_TYPE_AUDIO, 1400000 },
        { "a picture less than a frame after the sound", 1400000, 127920, AVMEDIA_TYPE_VIDEO, 1421333 },
        { "sound less than a frame after the picture", 1400000, 127920, AVMEDIA_TYPE_AUDIO, 1400000 },
        { "a picture well after the sound", 1400000, 171000, AVMEDIA_TYPE_VIDEO, 1400000 },
        { "a start beyond ten seconds", 12000000, 1080000, AVMEDIA_TYPE_VIDEO, 12000000 },
        { "a sound primed before 0", -7000, 1260, AVMEDIA_TYPE_VIDEO, 14000 },
        { "a start before 0", -500000, -45000, AVMEDIA_TYPE_VIDEO, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AVFormatContext* context = avformat_alloc_context();
        AVStream* stream = avformat_new_stream(context, nullptr);
        stream->time_base = { 1, 90000 };
        stream->avg_frame_rate = { 25, 1 };
        stream->codecpar->codec_type = c.type;
        stream->start_time = c.streamStart;
        context->start_time = c.fileStart;
        EXPECT_EQ(streamStartOffset(*context, *stream), c.expected);
        // Frees the stream as well, since the context owns it.
        avformat_free_context(context);
    }
}

TEST(VxFFMpegStreamsTest, AlphaAndContainerQuestions)
{
    AVCodecContext* codec = avcodec_alloc_context3(nullptr);
    codec->pix_fmt = AV_PIX_FMT_YUVA420P;
    EXPECT_TRUE(hasAlphaPixelFormat(*codec));
    // The pixel format still has an alpha plane here; the codec id alone turns the answer to
    // false.
    codec->codec_id = AV_CODEC_ID_QTRLE;
    EXPECT_FALSE(hasAlphaPixelFormat(*codec));
    codec->codec_id = AV_CODEC_ID_H264;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    EXPECT_FALSE(hasAlphaPixelFormat(*codec));
    avcodec_free_context(&codec);

    AVFormatContext* format = avformat_alloc_context();
    // A fresh context has no input format, and the helper has to cope with that null pointer.
    EXPECT_FALSE(isMpegTsOrFlv(*format));
    // The name must match as a whole: mpegtsraw begins with mpegts but does not count.
    for (const char* name : { "mpegts", "flv", "matroska", "mpegtsraw" }) {
        format->iformat = av_find_input_format(name);
        ASSERT_NE(format->iformat, nullptr) << name;
        EXPECT_EQ(isMpegTsOrFlv(*format), std::strcmp(name, "mpegts") == 0 || std::strcmp(name, "flv") == 0) << name;
    }
    // The demuxer was just looked up, never opened, so the context goes back to having none before
    // it is freed.
    format->iformat = nullptr;
    avformat_free_context(format);

    AVChannelLayout layout = {};
    VxDefaultChannelLayout(6, &layout);
    EXPECT_EQ(layout.nb_channels, 6);
    av_channel_layout_uninit(&layout);
}

// The sizes FFmpeg's decoders take, told without a line in the log: the same as FFmpeg's own check.
TEST(VxFFMpegStreamsTest, DecodableVideoSizesAreFFmpegsOwn)
{
    const int level = av_log_get_level();
    // FFmpeg's check logs each size it refuses. The level is global to the process, so it is put
    // back at the end.
    av_log_set_level(AV_LOG_QUIET);
    // The sizes around 16256 sit at the limit: with FFmpeg's padding of 128 and 8 bytes a pixel,
    // 16384 x 8 x 16384 is 2^31, one more than INT_MAX. The 1 x 268000000 case would fit if the
    // padding were left out.
    const QSize sizes[] = { { 320, 240 }, { 7680, 4320 }, { 15360, 8640 }, { 16256, 16256 }, { 16257, 16256 },
        { 16384, 16384 }, { 60000, 60000 }, { 60000, 1000 }, { 1, 268000000 }, { 0, 10 }, { 10, -1 } };
    for (const QSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        // As unsigned, a height of -1 becomes a huge number, which FFmpeg refuses like any other
        // oversized value.
        EXPECT_EQ(VxIsDecodableVideoSize(size.width(), size.height()),
            av_image_check_size(unsigned(size.width()), unsigned(size.height()), 0, nullptr) == 0);
    }
    EXPECT_TRUE(VxIsDecodableVideoSize(15360, 8640));
    EXPECT_FALSE(VxIsDecodableVideoSize(60000, 60000));
    av_log_set_level(level);
}

} // namespace
