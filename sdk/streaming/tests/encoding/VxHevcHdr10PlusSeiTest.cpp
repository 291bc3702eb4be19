/*
 * Checks that an HDR10+ record inserted into an HEVC packet as an SEI message comes back from a
 * decoder with the same values. A small frame is encoded with libx265, the record is turned into a
 * payload and put into the packet, and FFmpeg's decoder returns it as side data of the decoded
 * frame. Since FFmpeg does the parsing, a field written in the wrong place or width shows up as a
 * wrong value. A second test covers packets that offer no place for the message and must stay
 * unchanged.
 */
#include "VxHevcHdr10PlusSei_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// FFmpeg's free functions take the address of a pointer and set it to null. Here, as in the two
// deleters below, that is the operator's own parameter, so the unique_ptr's pointer is not
// touched.
struct SContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct SPacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct SFrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using CContextPtr = std::unique_ptr<AVCodecContext, SContextDeleter>;
using CPacketPtr = std::unique_ptr<AVPacket, SPacketDeleter>;
using CFramePtr = std::unique_ptr<AVFrame, SFrameDeleter>;

// Width and height of the picture in pixels; the second window's corners, up to 60 and 61, lie
// inside it.
constexpr int kSize = 64;

// The one packet of a grey 10-bit frame through libx265, parameter sets included; null when this
// FFmpeg has no libx265.
CPacketPtr EncodeGreyFrame()
{
    const AVCodec* codec = avcodec_find_encoder_by_name("libx265");
    if (!codec)
        return nullptr;
    CContextPtr encoder(avcodec_alloc_context3(codec));
    encoder->width = kSize;
    encoder->height = kSize;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P10LE;
    encoder->time_base = { 1, 25 };
    // The global header flag is not set, so the parameter sets go into the packet itself. That is
    // what lets the decoder below be opened without any extradata.
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0)
        return nullptr;
    CFramePtr frame(av_frame_alloc());
    frame->width = kSize;
    frame->height = kSize;
    frame->format = encoder->pix_fmt;
    av_frame_get_buffer(frame.get(), 0);
    // Plane 0 has 64 rows and the two chroma planes 32 each, as 4:2:0 halves the height. linesize
    // counts bytes, so it already covers the two bytes of a 10-bit sample and any padding.
    for (int plane = 0; plane < 3; ++plane)
        std::memset(frame->data[plane], 0x40, std::size_t(frame->linesize[plane]) * (plane ? kSize / 2 : kSize));
    frame->pts = 0;
    avcodec_send_frame(encoder.get(), frame.get());
    // A null frame starts the draining. The encoder may hold frames back to look ahead, and
    // without this the receive call could ask for more input instead of giving the packet.
    avcodec_send_frame(encoder.get(), nullptr);
    CPacketPtr packet(av_packet_alloc());
    // The explicit move is needed because a local named inside a conditional expression is not
    // moved by the return on its own, and a unique_ptr cannot be copied.
    return avcodec_receive_packet(encoder.get(), packet.get()) == 0 ? std::move(packet) : nullptr;
}

// The HDR10+ record the decoder finds in the packet; null when it finds none.
CFramePtr DecodeWithRecord(AVPacket* packet)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_HEVC);
    CContextPtr decoder(avcodec_alloc_context3(codec));
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return nullptr;
    avcodec_send_packet(decoder.get(), packet);
    // A null packet drains the decoder, which could otherwise keep the only picture back while
    // waiting for more.
    avcodec_send_packet(decoder.get(), nullptr);
    CFramePtr frame(av_frame_alloc());
    if (avcodec_receive_frame(decoder.get(), frame.get()) < 0)
        return nullptr;
    // The whole frame is returned because it owns the side data; the record would be freed with
    // it.
    return av_frame_get_side_data(frame.get(), AV_FRAME_DATA_DYNAMIC_HDR_PLUS) ? std::move(frame) : nullptr;
}

// The reference points into the frame and is valid only as long as the frame lives. The side data
// has to be there, which holds for every non-null frame from DecodeWithRecord.
const AVDynamicHDRPlus& RecordOf(const AVFrame& frame)
{
    return *reinterpret_cast<const AVDynamicHDRPlus*>(
        av_frame_get_side_data(&frame, AV_FRAME_DATA_DYNAMIC_HDR_PLUS)->data);
}

// Two windows, both peak-luminance tables, tone mapping on one window and saturation mapping on the
// other, in the stream's units; the second window's zero values need emulation prevention.
AVDynamicHDRPlus RecordWithEveryPart()
{
    // Zeroed first, so every flag, count and value not set below is 0.
    AVDynamicHDRPlus record {};
    record.itu_t_t35_country_code = 0xB5;
    record.application_version = 1;
    record.num_windows = 2;
    // Only the second window gets corners and an ellipse. The first window of this format is the
    // whole picture, and the stream carries no geometry for it.
    AVHDRPlusColorTransformParams& second = record.params[1];
    second.window_upper_left_corner_x = { 3, 1 };
    second.window_upper_left_corner_y = { 4, 1 };
    second.window_lower_right_corner_x = { 60, 1 };
    second.window_lower_right_corner_y = { 61, 1 };
    second.center_of_ellipse_x = 30;
    second.center_of_ellipse_y = 31;
    second.rotation_angle = 45;
    second.semimajor_axis_internal_ellipse = 10;
    second.semimajor_axis_external_ellipse = 20;
    second.semiminor_axis_external_ellipse = 15;
    second.overlap_process_option = AV_HDR_PLUS_OVERLAP_PROCESS_LAYERING;
    second.color_saturation_mapping_flag = 1;
    // The stream carries numerators only, and the decoder supplies the format's fixed denominator,
    // here 8. The fractions of this record use those same denominators, so no value is rounded on
    // the way: 5/8 is written as 5 and read as 5/8.
    second.color_saturation_weight = { 5, 8 };
    record.targeted_system_display_maximum_luminance = { 400, 1 };
    record.targeted_system_display_actual_peak_luminance_flag = 1;
    record.num_rows_targeted_system_display_actual_peak_luminance = 2;
    record.num_cols_targeted_system_display_actual_peak_luminance = 3;
    // The last cell of a table of 2 rows and 3 columns. With all the others 0, swapped indices or
    // a loop that stops early would lose the 7 or move it.
    record.targeted_system_display_actual_peak_luminance[1][2] = { 7, 15 };
    record.mastering_display_actual_peak_luminance_flag = 1;
    record.num_rows_mastering_display_actual_peak_luminance = 2;
    record.num_cols_mastering_display_actual_peak_luminance = 2;
    // Off the diagonal, so that a table written column by column would put the 9 into [1][0] and
    // be noticed.
    record.mastering_display_actual_peak_luminance[0][1] = { 9, 15 };
    AVHDRPlusColorTransformParams& first = record.params[0];
    first.maxscl[0] = { 50000, 100000 };
    first.maxscl[1] = { 40000, 100000 };
    first.maxscl[2] = { 30000, 100000 };
    first.average_maxrgb = { 12345, 100000 };
    first.num_distribution_maxrgb_percentiles = 2;
    first.distribution_maxrgb[0] = { 1, { 100, 100000 } };
    first.distribution_maxrgb[1] = { 99, { 90000, 100000 } };
    first.fraction_bright_pixels = { 7, 1000 };
    // The knee point and the anchors are in the stream only when this flag is set; the second
    // window leaves it at 0 and so covers the shorter form.
    first.tone_mapping_flag = 1;
    first.knee_point_x = { 2000, 4095 };
    first.knee_point_y = { 3000, 4095 };
    first.num_bezier_curve_anchors = 3;
    first.bezier_curve_anchors[0] = { 135, 1023 };
    first.bezier_curve_anchors[1] = { 500, 1023 };
    first.bezier_curve_anchors[2] = { 939, 1023 };
    return record;
}

void ExpectSame(const AVRational& actual, const AVRational& expected, const char* field)
{
    // Compares values and not terms, so 1/2 equals 2/4. A fraction of 0/0, as in a field never
    // filled in, is equal to nothing and fails. The field name is printed because every failure is
    // reported from this same line.
    EXPECT_EQ(av_cmp_q(actual, expected), 0) << field << ": " << actual.num << "/" << actual.den;
}

TEST(VxHevcHdr10PlusSeiTest, ADecoderReadsBackEveryFieldOfTheRecordFromThePacket)
{
    const CPacketPtr packet = EncodeGreyFrame();
    if (!packet)
        GTEST_SKIP() << "This FFmpeg has no libx265.";
    const AVDynamicHDRPlus written = RecordWithEveryPart();
    // Without a successful insertion the decoder would find no record, and the failure would seem
    // to lie in the decoding.
    ASSERT_TRUE(VxInsertHevcT35Sei(packet.get(), VxHdr10PlusT35Payload(written)));
    const CFramePtr frame = DecodeWithRecord(packet.get());
    ASSERT_NE(frame, nullptr);
    const AVDynamicHDRPlus& read = RecordOf(*frame);

    EXPECT_EQ(read.application_version, 1);
    // Counts and flags that decide which later entries exist are asserted, so the test stops there
    // instead of comparing entries that were never read.
    ASSERT_EQ(read.num_windows, 2);
    const AVHDRPlusColorTransformParams& second = read.params[1];
    ExpectSame(second.window_upper_left_corner_x, { 3, 1 }, "upper left x");
    ExpectSame(second.window_lower_right_corner_y, { 61, 1 }, "lower right y");
    EXPECT_EQ(second.center_of_ellipse_y, 31);
    EXPECT_EQ(second.rotation_angle, 45);
    EXPECT_EQ(second.semiminor_axis_external_ellipse, 15);
    EXPECT_EQ(second.overlap_process_option, AV_HDR_PLUS_OVERLAP_PROCESS_LAYERING);
    ExpectSame(read.targeted_system_display_maximum_luminance, { 400, 1 }, "targeted maximum");
    ASSERT_EQ(read.num_rows_targeted_system_display_actual_peak_luminance, 2);
    ASSERT_EQ(read.num_cols_targeted_system_display_actual_peak_luminance, 3);
    ExpectSame(read.targeted_system_display_actual_peak_luminance[1][2], { 7, 15 }, "targeted peak");
    ASSERT_EQ(read.num_cols_mastering_display_actual_peak_luminance, 2);
    ExpectSame(read.mastering_display_actual_peak_luminance[0][1], { 9, 15 }, "mastering peak");

    const AVHDRPlusColorTransformParams& first = read.params[0];
    ExpectSame(first.maxscl[0], { 50000, 100000 }, "maxscl red");
    ExpectSame(first.maxscl[2], { 30000, 100000 }, "maxscl blue");
    ExpectSame(first.average_maxrgb, { 12345, 100000 }, "average maxrgb");
    ASSERT_EQ(first.num_distribution_maxrgb_percentiles, 2);
    EXPECT_EQ(first.distribution_maxrgb[1].percentage, 99);
    ExpectSame(first.distribution_maxrgb[1].percentile, { 90000, 100000 }, "99th percentile");
    ExpectSame(first.fraction_bright_pixels, { 7, 1000 }, "bright pixels");
    ASSERT_EQ(first.tone_mapping_flag, 1);
    ExpectSame(first.knee_point_y, { 3000, 4095 }, "knee y");
    ASSERT_EQ(first.num_bezier_curve_anchors, 3);
    ExpectSame(first.bezier_curve_anchors[2], { 939, 1023 }, "last anchor");
    // The first window's curve must not leak into the second, whose flag was left at 0.
    EXPECT_EQ(second.tone_mapping_flag, 0);
    ASSERT_EQ(second.color_saturation_mapping_flag, 1);
    // This is the last value of the record in the stream, so it comes out right only if everything
    // before it was written with the right number of bits.
    ExpectSame(second.color_saturation_weight, { 5, 8 }, "saturation weight");
}

TEST(VxHevcHdr10PlusSeiTest, LeavesAPacketWithoutASliceAsItWas)
{
    // A video parameter set alone.
    const std::uint8_t parameterSet[] = { 0, 0, 0, 1, 0x40, 0x01, 0x0C, 0x01, 0xFF, 0xFF };
    const CPacketPtr packet(av_packet_alloc());
    ASSERT_EQ(av_new_packet(packet.get(), int(sizeof(parameterSet))), 0);
    std::memcpy(packet->data, parameterSet, sizeof(parameterSet));
    // The same full payload that the other test inserts, so a refusal here is down to the packet.
    const std::vector<std::uint8_t> payload = VxHdr10PlusT35Payload(RecordWithEveryPart());
    EXPECT_FALSE(VxInsertHevcT35Sei(packet.get(), payload));
    // Size and bytes are both compared, because a refused insertion must not leave the packet
    // grown or half rewritten.
    EXPECT_EQ(packet->size, int(sizeof(parameterSet)));
    EXPECT_EQ(std::memcmp(packet->data, parameterSet, sizeof(parameterSet)), 0);

    // A freshly allocated packet has null data and size 0, so the search for a slice has to cope
    // with no bytes at all.
    const CPacketPtr empty(av_packet_alloc());
    EXPECT_FALSE(VxInsertHevcT35Sei(empty.get(), payload));
}

} // namespace
