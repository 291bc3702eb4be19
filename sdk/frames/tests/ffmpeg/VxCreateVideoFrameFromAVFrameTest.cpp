/*
 * Checks how decoded FFmpeg frames become the SDK's video frames and audio samples. Helpers build
 * an AVFrame with known contents, the test adjusts its tags or side data, and the converted object
 * is then queried for planes, format and properties. Comparing plane pointers with those of the
 * AVFrame tells whether the pixels are shared or were converted into new memory. One test calls
 * the 4:1:1 to 4:2:0 converter directly on small arrays, where each output byte can be worked out
 * by hand.
 */
#include "VxCreateVideoFrameFromAVFrame.h"
#include "CVxLightUnknown.h"
#include "LoggerTest.h"
#include "VxCreateAudioSamplesFromAVFrame.h"
#include "VxPixelFormat.h"
#include "VxSampleFormat.h"
#include "VxVideoFrameProperties.h"
#include "VxcConvertYuv411pToYuv420p.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/hdr_dynamic_metadata.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixdesc.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct SFrameDeleter {
    // av_frame_free takes the address of the pointer and clears it; here it clears the parameter,
    // which is a copy, so unique_ptr's own pointer is not disturbed.
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using CFrame = std::unique_ptr<AVFrame, SFrameDeleter>;

// Every row of plane p holds the value row + 10 p, so that a test sees which rows went where.
CFrame makeFrame(AVPixelFormat format, int width, int height)
{
    CFrame frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    // Format and size must be set first, since they determine the planes that are allocated. The
    // zero lets FFmpeg choose the alignment, so a row may be longer than its width and offsets
    // must use linesize.
    EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
    // Formats use between one and four planes, and the first null pointer ends the list.
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const int rows = plane && (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_NV12) ? height / 2 : height;
        for (int y = 0; y < rows; ++y)
            std::memset(
                frame->data[plane] + y * frame->linesize[plane], y + 10 * plane, std::size_t(frame->linesize[plane]));
    }
    return frame;
}

CVxComPtr<IVxVideoFrame> convert(
    const AVFrame* frame, bool convertHighBitDepth = false, int fieldMode = 0, VxResult expected = VxResultSuccess)
{
    // Starts as null so that a refused conversion, which tests ask for through expected, yields an
    // empty pointer.
    IVxVideoFrame* out = nullptr;
    // The 1 is the display rotation, which a later test reads back; the false after it says that
    // alpha is not marked as non-premultiplied.
    EXPECT_EQ(VxCreateVideoFrameFromAVFrame(frame, 1, false, convertHighBitDepth, fieldMode, &out), expected);
    return CVxComPtr<IVxVideoFrame>(out);
}

class FFMpegVideoFrameTest : public LoggerTest { };

void expectHdrInfo(IVxVideoFrame* frame, float maxMastering, float minMastering, float maxContent)
{
    const CVxByteArray info = frame->GetProperty(VxPropertyHdrInfo).toByteArray();
    // The property is three packed floats: highest and lowest mastering luminance, then highest
    // content luminance. A failed assertion here leaves this helper, not the test that called it.
    ASSERT_EQ(info.size(), 12);
    float values[3];
    std::memcpy(values, info.constData(), 12);
    EXPECT_FLOAT_EQ(values[0], maxMastering);
    EXPECT_FLOAT_EQ(values[1], minMastering);
    EXPECT_FLOAT_EQ(values[2], maxContent);
}

TEST_F(FFMpegVideoFrameTest, RefusesMissingArgumentsAndUnusableFrames)
{
    IVxVideoFrame* out = reinterpret_cast<IVxVideoFrame*>(1);
    EXPECT_EQ(VxCreateVideoFrameFromAVFrame(nullptr, 0, false, false, 0, &out), VxResultNullPointer);
    CFrame frame = makeFrame(AV_PIX_FMT_YUV420P, 16, 16);
    EXPECT_EQ(VxCreateVideoFrameFromAVFrame(frame.get(), 0, false, false, 0, nullptr), VxResultNullPointer);

    // A freshly allocated frame has format -1, the number that the message quotes. Its size is set
    // so that the format is the sole reason for refusal.
    CFrame none(av_frame_alloc());
    none->width = none->height = 16;
    std::string output = debugOutputOf([&] { convert(none.get(), false, 0, VxResultInvalidArgument); });
    EXPECT_NE(output.find("Pixel format(-1) of AVFrame is not supported!"), std::string::npos);

    // The frame still has its pixels and a valid format, so the refusal rests on the width.
    frame->width = 0;
    output = debugOutputOf([&] { convert(frame.get(), false, 0, VxResultInvalidArgument); });
    EXPECT_NE(output.find("Invalid AVFrame size!"), std::string::npos);
}

// A positive ratio on the frame wins and is reduced, so 8/6 becomes 4/3. Without one the size
// decides: 720x576 gets 16/15, 720x486 gets 9/10 and 640x480 square pixels. A negative ratio
// counts as not set.
TEST_F(FFMpegVideoFrameTest, PixelAspectRatio)
{
    const struct {
        int width, height;
        AVRational sampleAspect;
        SVxRational expected;
    } cases[] = {
        { 720, 576, { 0, 1 }, { 16, 15 } },
        { 720, 576, { 64, 45 }, { 64, 45 } },
        { 720, 486, { 0, 1 }, { 9, 10 } },
        { 1440, 1080, { 8, 6 }, { 4, 3 } },
        { 640, 480, { 0, 1 }, { 1, 1 } },
        { 640, 480, { -1, 2 }, { 1, 1 } },
    };
    for (const auto& c : cases) {
        CFrame frame = makeFrame(AV_PIX_FMT_YUV420P, c.width, c.height);
        frame->sample_aspect_ratio = c.sampleAspect;
        CVxComPtr<IVxVideoFrame> result = convert(frame.get());
        SVxRational ratio {};
        result->GetPixelAspectRatio(&ratio);
        EXPECT_EQ(ratio.num, c.expected.num) << c.width << "x" << c.height;
        EXPECT_EQ(ratio.den, c.expected.den) << c.width << "x" << c.height;
    }
}

TEST_F(FFMpegVideoFrameTest, KnownFormatsShareTheDecodedPlanes)
{
    CFrame frame = makeFrame(AV_PIX_FMT_YUV420P10LE, 32, 16);
    CVxComPtr<IVxVideoFrame> result = convert(frame.get());
    EXPECT_EQ(result->GetPixelFormat(), VxPixelFormatYUV420P10LE);
    EXPECT_EQ(result->GetDisplayRotation(), 1);
    SVxImagePosition position {};
    result->GetImagePosition(&position);
    EXPECT_EQ(position.width, 32u);
    EXPECT_EQ(position.height, 16u);
    SVxImagePlanes planes;
    ASSERT_EQ(result->GetHostPlanes(&planes), VxResultSuccess);
    // Equal pointers show that no pixels were copied.
    EXPECT_EQ(planes.data[0], frame->data[0]);
    EXPECT_EQ(planes.lineSize[1], frame->linesize[1]);
    EXPECT_EQ(result->GetHostPlanes(nullptr), VxResultNullPointer);
    frame.reset(); // the clone keeps the pixels alive
    // Row 0 of plane 0 was filled with zeros. The pointer stays readable as long as result lives,
    // because its clone holds a reference to the same buffer.
    EXPECT_EQ(planes.data[0][0], 0);
}

// The 10-bit formats are converted because the flag asks for it. The 4:1:1 and 4:4:4 formats are
// converted without it, to YUV420P, or to RGBA for the one with alpha, as YUV420P has no place for
// it.
TEST_F(FFMpegVideoFrameTest, ConversionsToEightBitAndUnknownFormats)
{
    const struct {
        AVPixelFormat format;
        bool convertHighBitDepth;
        int expected;
    } cases[] = {
        { AV_PIX_FMT_YUV420P10LE, true, VxPixelFormatYUV420P },
        { AV_PIX_FMT_YUV422P10LE, true, VxPixelFormatYUV420P },
        { AV_PIX_FMT_YUV411P, false, VxPixelFormatYUV420P },
        { AV_PIX_FMT_YUV444P, false, VxPixelFormatYUV420P },
        { AV_PIX_FMT_YUVA444P, false, VxPixelFormatRGBA },
        { AV_PIX_FMT_P010LE, true, VxPixelFormatYUV420P },
    };
    for (const auto& c : cases) {
        CFrame frame = makeFrame(c.format, 32, 16);
        CVxComPtr<IVxVideoFrame> result = convert(frame.get(), c.convertHighBitDepth);
        ASSERT_TRUE(result) << c.format;
        EXPECT_EQ(result->GetPixelFormat(), c.expected) << c.format;
        SVxImagePlanes planes;
        result->GetHostPlanes(&planes);
        // A different address shows that the result has memory of its own.
        EXPECT_NE(planes.data[0], frame->data[0]) << c.format;
    }
}

TEST_F(FFMpegVideoFrameTest, TenBitSamplesAreShiftedDown)
{
    CFrame frame = makeFrame(AV_PIX_FMT_YUV420P10LE, 16, 4);
    // linesize counts bytes, so row 2 is found on the byte pointer before the cast to 16-bit
    // samples.
    auto* luma = reinterpret_cast<std::uint16_t*>(frame->data[0] + 2 * frame->linesize[0]);
    luma[0] = 1020;
    CVxComPtr<IVxVideoFrame> result = convert(frame.get(), true);
    SVxImagePlanes planes;
    result->GetHostPlanes(&planes);
    // Ten bits become eight by dropping the lowest two: 1020 / 4 = 255.
    EXPECT_EQ(planes.data[0][2 * planes.lineSize[0]], 255);
}

// Mode 2 keeps the even rows and mode 3 the odd ones, and each kept row is written twice to
// restore the full height.
TEST_F(FFMpegVideoFrameTest, FieldsAreLineDoubled)
{
    for (int fieldMode : { 2, 3 }) {
        CFrame frame = makeFrame(AV_PIX_FMT_YUV420P, 16, 8);
        // Field selection applies to frames with this flag; the progressive frame at the end of
        // the test is passed through.
        frame->interlaced_frame = 1;
        CVxComPtr<IVxVideoFrame> result = convert(frame.get(), false, fieldMode);
        SVxImagePlanes planes;
        result->GetHostPlanes(&planes);
        const int first = fieldMode == 2 ? 0 : 1;
        // Row y was filled with the value y, so mode 3 must give 1, 1, 3, 3, 5, 5, 7, 7 and mode 2
        // the even numbers in the same pattern.
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(planes.data[0][y * planes.lineSize[0]], first + 2 * (y / 2)) << fieldMode << " row " << y;
    }
    CFrame progressive = makeFrame(AV_PIX_FMT_YUV420P, 16, 8);
    SVxImagePlanes planes;
    // The converted frame is a temporary that is gone after this statement. The comparison below
    // uses just the stored pointer, and that memory still belongs to progressive.
    convert(progressive.get(), false, 3)->GetHostPlanes(&planes);
    EXPECT_EQ(planes.data[0], progressive->data[0]);
}

// Line doubling does not cover NV12: the request is logged and the frame comes through with both
// fields and its original planes.
TEST_F(FFMpegVideoFrameTest, NV12FieldsStayWhole)
{
    CFrame frame = makeFrame(AV_PIX_FMT_NV12, 16, 8);
    frame->interlaced_frame = 1;
    CVxComPtr<IVxVideoFrame> result;
    const std::string output = debugOutputOf([&] { result = convert(frame.get(), false, 2); });
    EXPECT_NE(output.find("Deinterlace image can not support image format 4"), std::string::npos);
    SVxImagePlanes planes;
    result->GetHostPlanes(&planes);
    EXPECT_EQ(planes.data[0], frame->data[0]);
}

// The matrix property is 0 for BT.709, 1 for the two standard-definition tags and 2 for BT.2020.
// Without a tag, 1280x480 gets 0 for its width although it is low, and 1024x578 gets 0 for being
// just over 576 lines. A tag overrides the size in both directions, as the large BT470BG and the
// small BT709 pictures show.
TEST_F(FFMpegVideoFrameTest, TheColourMatrixFollowsTheTagAndUntaggedPicturesAreGuessedBySize)
{
    struct SCase {
        AVColorSpace tag;
        int width, height;
        int matrix;
    };
    const SCase cases[] = {
        { AVCOL_SPC_UNSPECIFIED, 320, 240, 1 },
        { AVCOL_SPC_UNSPECIFIED, 720, 576, 1 },
        { AVCOL_SPC_UNSPECIFIED, 1024, 578, 0 },
        { AVCOL_SPC_UNSPECIFIED, 1280, 480, 0 },
        { AVCOL_SPC_UNSPECIFIED, 1920, 1080, 0 },
        { AVCOL_SPC_BT470BG, 1920, 1080, 1 },
        { AVCOL_SPC_SMPTE170M, 1920, 1080, 1 },
        { AVCOL_SPC_BT709, 320, 240, 0 },
        { AVCOL_SPC_BT2020_NCL, 320, 240, 2 },
        { AVCOL_SPC_BT2020_CL, 3840, 2160, 2 },
    };
    for (const SCase& c : cases) {
        CFrame frame = makeFrame(AV_PIX_FMT_YUV420P, c.width, c.height);
        frame->colorspace = c.tag;
        EXPECT_EQ(convert(frame.get())->GetProperty(VxPropertyYuvColorMatrix).toInt(), c.matrix)
            << av_color_space_name(c.tag) << " " << c.width << "x" << c.height;
    }
}

TEST_F(FFMpegVideoFrameTest, ColourProperties)
{
    // YUVJ420P has the layout of YUV420P with full-range values, so the format is reported as the
    // plain one and the range moves into a property.
    CFrame sdr = makeFrame(AV_PIX_FMT_YUVJ420P, 16, 16);
    sdr->colorspace = AVCOL_SPC_SMPTE170M;
    CVxComPtr<IVxVideoFrame> result = convert(sdr.get());
    EXPECT_EQ(result->GetPixelFormat(), VxPixelFormatYUV420P);
    EXPECT_TRUE(result->GetProperty(VxPropertyFullRangeYuv).toBool());
    EXPECT_EQ(result->GetProperty(VxPropertyYuvColorMatrix).toInt(), 1);
    // Properties that do not apply are absent, not zero; zero would be a valid value for the
    // matrix, for example.
    EXPECT_FALSE(result->GetProperty(VxPropertyColorTransfer).isValid());
    EXPECT_FALSE(result->GetProperty(VxPropertyHdrInfo).isValid());
    EXPECT_FALSE(result->GetProperty(VxPropertyColorPrimaries).isValid());

    CFrame pq = makeFrame(AV_PIX_FMT_YUV420P10LE, 16, 16);
    pq->colorspace = AVCOL_SPC_BT2020_NCL;
    pq->color_primaries = AVCOL_PRI_BT2020;
    pq->color_trc = AVCOL_TRC_SMPTE2084;
    result = convert(pq.get());
    EXPECT_EQ(result->GetProperty(VxPropertyYuvColorMatrix).toInt(), 2);
    EXPECT_EQ(result->GetProperty(VxPropertyColorPrimaries).toInt(), 1);
    EXPECT_EQ(result->GetProperty(VxPropertyColorTransfer).toInt(), 1);
    EXPECT_FALSE(result->GetProperty(VxPropertyFullRangeYuv).isValid());
    // The frame is tagged as PQ but has no luminance side data, so these are the defaults: 1000,
    // 0.001 and 1000.
    expectHdrInfo(result.get(), 1000.0f, 0.001f, 1000.0f);
    EXPECT_FALSE(result->GetProperty(VxPropertyHdrPlusMetadata).isValid());
}

TEST_F(FFMpegVideoFrameTest, HdrSideDataFillsTheHdrProperties)
{
    CFrame frame = makeFrame(AV_PIX_FMT_YUV420P10LE, 16, 16);
    frame->color_trc = AVCOL_TRC_SMPTE2084;
    AVMasteringDisplayMetadata* mastering = av_mastering_display_metadata_create_side_data(frame.get());
    mastering->has_luminance = 1;
    // The fraction has to be divided first: taking the numerator alone would give 40005.
    mastering->max_luminance = { 40005, 10 }; // 4000.5: the integer part is kept
    mastering->min_luminance = { 5, 1 };
    AVContentLightMetadata* light = av_content_light_metadata_create_side_data(frame.get());
    light->MaxCLL = 1500;
    AVDynamicHDRPlus* plus = av_dynamic_hdr_plus_create_side_data(frame.get());
    plus->num_windows = 1;
    plus->application_version = 1;
    plus->params[0].num_bezier_curve_anchors = 2;
    // Set deep inside the nested arrays, to show later that the record was copied whole and not
    // just its first fields.
    plus->params[0].bezier_curve_anchors[1] = { 7, 9 };

    CVxComPtr<IVxVideoFrame> result = convert(frame.get());
    expectHdrInfo(result.get(), 4000.0f, 5.0f, 1500.0f);
    CVxByteArray record = result->GetProperty(VxPropertyHdrPlusMetadata).toByteArray();
    // The property holds the raw bytes of FFmpeg's struct, so its size must match the struct of
    // the library in use.
    ASSERT_EQ(std::size_t(record.size()), sizeof(AVDynamicHDRPlus));
    AVDynamicHDRPlus copy;
    std::memcpy(&copy, record.constData(), sizeof(copy));
    EXPECT_EQ(copy.application_version, 1);
    EXPECT_EQ(copy.params[0].bezier_curve_anchors[1].den, 9);

    // The side data is still attached to the frame, so the transfer tag alone decides that the
    // record is left out.
    frame->color_trc = AVCOL_TRC_ARIB_STD_B67; // HLG: no HDR10+ record
    result = convert(frame.get());
    EXPECT_EQ(result->GetProperty(VxPropertyColorTransfer).toInt(), 2);
    EXPECT_FALSE(result->GetProperty(VxPropertyHdrPlusMetadata).isValid());
}

TEST_F(FFMpegVideoFrameTest, NonPremultipliedAlphaIsMarked)
{
    CFrame frame = makeFrame(AV_PIX_FMT_RGBA, 8, 8);
    IVxVideoFrame* out = nullptr;
    // Called directly because convert() passes false for the third argument, which sets the
    // property checked here.
    ASSERT_EQ(VxCreateVideoFrameFromAVFrame(frame.get(), 0, true, false, 0, &out), VxResultSuccess);
    CVxComPtr<IVxVideoFrame> result(out);
    EXPECT_TRUE(result->GetProperty(VxPropertyNonPremultiplied).toBool());
}

TEST(VxcConvertYuv411pToYuv420pTest, AveragesRowPairsAndWidensSamples)
{
    constexpr int width = 8;
    constexpr int height = 3;
    std::uint8_t luma[height][width];
    // One chroma sample covers four pixels, so a row of 8 has two. The odd height leaves the third
    // row without a partner.
    std::uint8_t chroma[height][2] = { { 10, 20 }, { 30, 41 }, { 50, 60 } };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            luma[y][x] = std::uint8_t(y * width + x);
    SVxImagePlanes source;
    source.data[0] = &luma[0][0];
    source.lineSize[0] = width;
    // U and V read the same source array, so one expected table serves both, while separate
    // targets show that both were written.
    source.data[1] = source.data[2] = &chroma[0][0];
    source.lineSize[1] = source.lineSize[2] = 2;

    std::uint8_t targetLuma[height][width] = {};
    std::uint8_t targetU[2][4] = {};
    std::uint8_t targetV[2][4] = {};
    SVxImagePlanes target;
    target.data[0] = &targetLuma[0][0];
    target.lineSize[0] = width;
    target.data[1] = &targetU[0][0];
    target.data[2] = &targetV[0][0];
    target.lineSize[1] = target.lineSize[2] = 4;
    VxcConvertYuv411pToYuv420p(&source, &target, width, height);

    EXPECT_EQ(std::memcmp(targetLuma, luma, sizeof(luma)), 0);
    // Rows 0 and 1 are averaged with the half dropped: (10 + 30) / 2 = 20 and (20 + 41) / 2 = 30.
    // The last row has no partner and keeps 50 and 60. Each value appears twice because a 4:2:0
    // sample covers two pixels instead of four.
    const std::uint8_t expected[2][4] = { { 20, 20, 30, 30 }, { 50, 50, 60, 60 } };
    EXPECT_EQ(std::memcmp(targetU, expected, sizeof(expected)), 0);
    EXPECT_EQ(std::memcmp(targetV, expected, sizeof(expected)), 0);
}

class FFMpegAudioSamplesTest : public LoggerTest { };

// Format, sample count and channel layout must be set before av_frame_get_buffer, which derives
// the number and size of the audio planes from them.
CFrame makeAudioFrame(AVSampleFormat format, int channels, int samples)
{
    CFrame frame(av_frame_alloc());
    frame->format = format;
    frame->sample_rate = 48000;
    frame->nb_samples = samples;
    av_channel_layout_default(&frame->ch_layout, channels);
    EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
    return frame;
}

TEST_F(FFMpegAudioSamplesTest, PlanarAndPackedPlanes)
{
    const struct {
        AVSampleFormat format;
        int channels;
        // Planes expected in the record: one for packed data, one per channel for planar data, and
        // eight at most even for ten channels.
        int planes;
    } cases[] = { { AV_SAMPLE_FMT_FLTP, 2, 2 }, { AV_SAMPLE_FMT_S16, 2, 1 }, { AV_SAMPLE_FMT_S16P, 10, 8 } };
    for (const auto& c : cases) {
        CFrame frame = makeAudioFrame(c.format, c.channels, 1024);
        IVxAudioSamples* out = nullptr;
        // The frame holds 1024 samples but the caller asks for 1000, and both sample counts below
        // must follow the caller.
        ASSERT_EQ(VxCreateAudioSamplesFromAVFrame(frame.get(), 1000, 12345, &out), VxResultSuccess);
        CVxComPtr<IVxAudioSamples> samples(out);
        // The SDK numbers these sample formats as FFmpeg does, so the value passes through
        // unchanged.
        EXPECT_EQ(samples->GetSampleFormat(), int(c.format));
        EXPECT_EQ(samples->GetChannelCount(), c.channels);
        EXPECT_EQ(samples->GetSampleRate(), 48000);
        EXPECT_EQ(samples->GetMaxSampleCount(), 1000);
        EXPECT_EQ(samples->GetActualSampleCount(), 1000);
        EXPECT_EQ(samples->GetStreamTime(), 12345);
        SVxAudioPlanes planes;
        ASSERT_EQ(samples->GetDataPlanes(&planes), VxResultSuccess);
        // Plane pointers come from extended_data, which FFmpeg also uses for channels beyond the
        // eight that data can hold. Slots past the expected count must be null.
        for (int i = 0; i < SVxAudioPlanes::kMaxPlanes; ++i)
            EXPECT_EQ(planes.planes[i], i < c.planes ? frame->extended_data[i] : nullptr) << i;
        EXPECT_EQ(planes.lineSize, frame->linesize[0]);
        EXPECT_EQ(samples->GetDataPlanes(nullptr), VxResultNullPointer);
    }
}

TEST_F(FFMpegAudioSamplesTest, RefusesUnusableFrames)
{
    IVxAudioSamples* out = nullptr;
    EXPECT_EQ(VxCreateAudioSamplesFromAVFrame(nullptr, 1, 0, &out), VxResultNullPointer);
    CFrame frame = makeAudioFrame(AV_SAMPLE_FMT_S16, 2, 16);
    EXPECT_EQ(VxCreateAudioSamplesFromAVFrame(frame.get(), 1, 0, nullptr), VxResultNullPointer);

    // Removing the layout leaves the frame with no channels, while its format and samples stay
    // valid.
    av_channel_layout_uninit(&frame->ch_layout);
    std::string output = debugOutputOf(
        [&] { EXPECT_EQ(VxCreateAudioSamplesFromAVFrame(frame.get(), 16, 0, &out), VxResultInvalidArgument); });
    EXPECT_NE(output.find("Invalid AVFrame!"), std::string::npos);

    // This is FFmpeg's format 10, the first after the ten that the SDK knows. The layout is still
    // missing, so getting the format message shows that the format is checked before the channels.
    frame->format = AV_SAMPLE_FMT_S64;
    output = debugOutputOf(
        [&] { EXPECT_EQ(VxCreateAudioSamplesFromAVFrame(frame.get(), 16, 0, &out), VxResultInvalidArgument); });
    EXPECT_NE(output.find("Sample format(10) of AVFrame is not supported!"), std::string::npos);
}

} // namespace
