#include "CVxFFMpegVideoEncoderGeneric_p.h"

#include "CVxFFMpegFileWriter_p.h"
#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxChooseEncoderThreads_p.h"
#include "VxPixelFormat.h"
#include "VxSettingValues_p.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstring>

namespace {

// Frames above 3840 by 2160 less one pixel are encoded without B-frames.
constexpr std::int64_t kLargestFrameWithBFrames = 8294399;
constexpr int kMaxGenericBFrames = 2;
constexpr int kH264Level42 = 42;
// BT.2020 primaries and the D65 white point in units of 0.00002, luminance 1000 to 0.01 cd/m2 in
// units of 0.0001.
constexpr const char kX265Bt2020Params[] = "colorprim=bt2020:colormatrix=bt2020nc:master-display=G(8500,39850)"
                                           "B(6500,2300)R(35400,14600)WP(15635,16450)L(10000000,100)";

bool isNamed(const AVCodecContext* context, const char* name)
{
    return std::strcmp(context->codec->name, name) == 0;
}

bool usesSoftwareRateModes(const AVCodecContext* context)
{
    return isNamed(context, "libx264") || isNamed(context, "libx265") || isNamed(context, "libvpx")
        || isNamed(context, "libvpx-vp9");
}

// The H.264 profile that holds the samples: Baseline and High take 8-bit 4:2:0 only.
int h264ProfileOf(AVPixelFormat format, bool lowLatency)
{
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (descriptor && !(descriptor->flags & AV_PIX_FMT_FLAG_RGB) && descriptor->nb_components >= 3) {
        if (descriptor->log2_chroma_w == 0)
            return FF_PROFILE_H264_HIGH_444; // the value libavcodec's x264 wrapper maps
        if (descriptor->log2_chroma_h == 0)
            return FF_PROFILE_H264_HIGH_422;
        if (descriptor->comp[0].depth > 8)
            return FF_PROFILE_H264_HIGH_10;
    }
    return lowLatency ? FF_PROFILE_H264_BASELINE : FF_PROFILE_H264_HIGH;
}

int mpeg2ProfileOf(int setting)
{
    switch (setting) {
    case 3:
        return FF_PROFILE_MPEG2_HIGH;
    case 2:
        return FF_PROFILE_MPEG2_MAIN;
    case 1:
        return FF_PROFILE_MPEG2_SIMPLE;
    default:
        return FF_PROFILE_MPEG2_422;
    }
}

// The crf of "software-encoder-crf", else of "video-bitrate-grade".
int qualityOf(const CVxSettingsMap& settings)
{
    const int crf = VxSettingInt(settings, "software-encoder-crf", 0);
    if (crf >= 1)
        return crf;
    const CVxVariant* grade = VxFindSetting(settings, "video-bitrate-grade");
    if (!grade)
        return 23;
    switch (grade->toInt()) {
    case 0:
        return 27;
    case 1:
        return 25;
    default:
        return 23;
    }
}

// 3-3-2 from the top bits of red, green and blue, without dithering.
void packBgr8Rows(const AVFrame& rgba, AVFrame* bgr8)
{
    for (int y = 0; y < bgr8->height; ++y) {
        const std::uint8_t* source = rgba.data[0] + std::ptrdiff_t(y) * rgba.linesize[0];
        std::uint8_t* target = bgr8->data[0] + std::ptrdiff_t(y) * bgr8->linesize[0];
        for (int x = 0; x < bgr8->width; ++x, source += 4)
            target[x] = std::uint8_t((source[2] & 0xC0) | ((source[1] >> 2) & 0x38) | (source[0] >> 5));
    }
}

} // namespace

CVxFFMpegVideoEncoderGeneric::CVxFFMpegVideoEncoderGeneric(CVxFFMpegFileWriter* writer)
    : CVxFFMpegVideoEncoder(VxVideoEncoderSoftware, writer, [] {
        std::vector<AVCodecID> codecs;
        for (const AVCodecID id : { AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_MPEG4, AV_CODEC_ID_GIF,
                 AV_CODEC_ID_VP8, AV_CODEC_ID_VP9, AV_CODEC_ID_MPEG2VIDEO }) {
            if (avcodec_find_encoder(id))
                codecs.push_back(id);
        }
        return codecs;
    }())
{
}

std::unique_ptr<CVxFFMpegVideoEncoder> CVxFFMpegVideoEncoderGeneric::CreateEncoder() const
{
    return std::make_unique<CVxFFMpegVideoEncoderGeneric>(writer());
}

bool CVxFFMpegVideoEncoderGeneric::IsAvailable()
{
    return true;
}

bool CVxFFMpegVideoEncoderGeneric::IsHardwareEncoder()
{
    return false;
}

void CVxFFMpegVideoEncoderGeneric::GetSupportedPixelFormats(AVCodecID codecId, std::vector<std::int32_t>* out)
{
    if (codecId == AV_CODEC_ID_GIF)
        out->push_back(VxPixelFormatRGBA);
    else if (codecId == AV_CODEC_ID_MPEG2VIDEO)
        out->push_back(VxPixelFormatYUV422P);
    else
        CVxFFMpegVideoEncoder::GetSupportedPixelFormats(codecId, out);
}

CVxByteArray CVxFFMpegVideoEncoderGeneric::GetEncoderName(AVCodecID codecId)
{
    switch (codecId) {
    case AV_CODEC_ID_MPEG2VIDEO:
        return "mpeg2video";
    case AV_CODEC_ID_MPEG4:
        return "mpeg4";
    case AV_CODEC_ID_H264:
        return "libx264";
    case AV_CODEC_ID_GIF:
        return "gif";
    case AV_CODEC_ID_VP8:
        return "libvpx";
    case AV_CODEC_ID_VP9:
        return "libvpx-vp9";
    case AV_CODEC_ID_HEVC:
        return "libx265";
    default:
        return {};
    }
}

bool CVxFFMpegVideoEncoderGeneric::OpenEncoder(AVFormatContext*, AVCodecContext* context,
    const SVxVideoResolution& resolution, const AVRational& frameRate, bool, std::int32_t)
{
    AVDictionary* options = nullptr;
    setTimeBase(context, frameRate);
    setRateControl(context, &options);
    setProfile(context);
    SetColorDescription(context);
    setPreset(context, &options);
    if (context->codec_id == AV_CODEC_ID_HEVC)
        context->framerate = frameRate;
    if ((isNamed(context, "libvpx") || isNamed(context, "libvpx-vp9")) && context->pix_fmt == AV_PIX_FMT_YUVA420P)
        av_dict_set(&options, "auto-alt-ref", "0", 0);
    setHdr(context, resolution, &options);
    if (context->codec_id == AV_CODEC_ID_GIF)
        context->pix_fmt = AV_PIX_FMT_BGR8;
    setBFrames(context);
    // Scene changes add no key frames; H.264 keeps its closed GOPs instead.
    if (context->codec_id != AV_CODEC_ID_H264)
        av_dict_set(&options, "sc_threshold", "1000000000", 0);
    VxChooseEncoderThreads(*context->codec, context);
    return open(context, &options);
}

void CVxFFMpegVideoEncoderGeneric::setTimeBase(AVCodecContext* context, const AVRational& frameRate) const
{
    if (context->codec_id != AV_CODEC_ID_MPEG2VIDEO) {
        context->time_base = av_inv_q(frameRate);
        return;
    }
    AVRational rate = frameRate;
    if (const AVRational* supported = context->codec->supported_framerates)
        rate = supported[av_find_nearest_q_idx(frameRate, supported)];
    context->framerate = rate;
    context->time_base = av_inv_q(rate);
}

void CVxFFMpegVideoEncoderGeneric::setRateControl(AVCodecContext* context, AVDictionary** options)
{
    if (!usesSoftwareRateModes(context)) {
        SetConstantBitrate(context);
        return;
    }
    const CVxByteArray mode = VxSettingString(writer()->settings(), "software-encoder-mode").toUtf8();
    if (mode == "abr")
        setAverageBitrate(context);
    else if (mode == "cbr")
        SetConstantBitrate(context);
    else
        setConstantQuality(context, options);
}

void CVxFFMpegVideoEncoderGeneric::setAverageBitrate(AVCodecContext* context) const
{
    const std::int64_t bitrate = targetBitrate(context);
    context->bit_rate = bitrate;
    context->rc_max_rate = bitrate;
    context->rc_min_rate = 0;
    context->rc_buffer_size = int(bitrate);
}

void CVxFFMpegVideoEncoderGeneric::setConstantQuality(AVCodecContext* context, AVDictionary** options) const
{
    const CVxSettingsMap& settings = writer()->settings();
    const int quality = qualityOf(settings);
    av_dict_set_int(options, "crf", quality, 0);
    const int maximum = VxSettingInt(settings, "software-encoder-crf-bitrate-max", 0);
    if (maximum > 0) {
        context->rc_max_rate = maximum;
        context->rc_buffer_size = int(double(maximum) * 1.1);
    }
    if (context->codec_id == AV_CODEC_ID_VP8 || context->codec_id == AV_CODEC_ID_VP9) {
        const float share = std::max(1.0f - float(quality) / 64.0f, 0.1f);
        context->bit_rate = std::int64_t(float(targetBitrate(context)) * share);
    }
}

void CVxFFMpegVideoEncoderGeneric::setProfile(AVCodecContext* context) const
{
    const bool lowLatency = writer()->flags() & VX_AVFILE_WRITER_FLAG_LOW_LATENCY;
    if (context->codec_id == AV_CODEC_ID_H264) {
        context->profile = h264ProfileOf(context->pix_fmt, lowLatency);
        if (context->profile != FF_PROFILE_H264_BASELINE)
            context->level = kH264Level42;
        return;
    }
    if (context->codec_id != AV_CODEC_ID_MPEG2VIDEO)
        return;
    const CVxSettingsMap& settings = writer()->settings();
    context->level = FF_LEVEL_UNKNOWN;
    context->profile = mpeg2ProfileOf(VxSettingInt(settings, "video-encode-profile", 4));
    if (VxSettingBool(settings, "encode-frame-to-interlace-mode")) {
        context->field_order = AV_FIELD_TT;
        context->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
    }
}

void CVxFFMpegVideoEncoderGeneric::setPreset(const AVCodecContext* context, AVDictionary** options) const
{
    const bool x264 = isNamed(context, "libx264");
    if (!x264 && !isNamed(context, "libx265"))
        return;
    if (writer()->flags() & VX_AVFILE_WRITER_FLAG_LOW_LATENCY) {
        av_dict_set(options, "preset", "veryfast", 0);
        return;
    }
    const CVxByteArray preset = VxSettingString(writer()->settings(), "software-encoder-preset").toUtf8();
    av_dict_set(options, "preset", !preset.isEmpty() ? preset.constData() : x264 ? "faster" : "ultrafast", 0);
}

void CVxFFMpegVideoEncoderGeneric::setHdr(
    AVCodecContext* context, const SVxVideoResolution& resolution, AVDictionary** options) const
{
    if (resolution.bitDepth == 0 || !VxHasSetting(writer()->settings(), "video-color-transfer"))
        return;
    if (context->codec_id == AV_CODEC_ID_HEVC)
        VxSetHdrColorDescription(context, VxSettingString(writer()->settings(), "video-color-transfer"));
    // BT.2020 in the x265 parameters only for HDR: an SDR picture converted with BT.709 would be
    // shown with the wrong colours.
    if (isNamed(context, "libx265"))
        av_dict_set(options, "x265-params", kX265Bt2020Params, 0);
}

void CVxFFMpegVideoEncoderGeneric::setBFrames(AVCodecContext* context) const
{
    const bool lowLatency = writer()->flags() & VX_AVFILE_WRITER_FLAG_LOW_LATENCY;
    const std::int64_t area = std::int64_t(context->width) * context->height;
    if (lowLatency || context->codec_id == AV_CODEC_ID_MPEG4 || area > kLargestFrameWithBFrames)
        context->max_b_frames = 0;
    else
        context->max_b_frames = std::min(context->max_b_frames, kMaxGenericBFrames);
}

bool CVxFFMpegVideoEncoderGeneric::open(AVCodecContext* context, AVDictionary** options)
{
    const CVxMessageLogger log;
    // A failed open forgets the context's codec.
    const AVCodec* codec = context->codec;
    int result = avcodec_open2(context, codec, *options ? options : nullptr);
    av_dict_free(options);
    if (result >= 0)
        return true;
    log.error() << "avcodec_open2() failed! error string=" << VxAVErrorText(result);
    log.info("Now try using abr rate control.");
    setAverageBitrate(context);
    result = avcodec_open2(context, codec, nullptr);
    if (result >= 0)
        return true;
    log.error() << "avcodec_open2() failed again in ABR mode! error string=" << VxAVErrorText(result);
    return false;
}

bool CVxFFMpegVideoEncoderGeneric::EncodeFrame(IVxVideoFrame* frame, std::int64_t)
{
    const AVCodecContext* context = codecContext();
    const bool gif = context->codec_id == AV_CODEC_ID_GIF && frame->GetMemoryLocation() == VxMemoryLocationGpu;
    const CVxAVFrame avFrame = gif ? gifFrameOf(frame) : FrameInContextFormat(frame);
    if (!avFrame)
        return false;
    avFrame->pts = frameCounter();
    if (context->codec_id == AV_CODEC_ID_MPEG2VIDEO && context->field_order == AV_FIELD_TT) {
        avFrame->interlaced_frame = 1;
        avFrame->top_field_first = 1;
    }
    return SendFrame(avFrame.get());
}

CVxAVFrame CVxFFMpegVideoEncoderGeneric::gifFrameOf(IVxVideoFrame* frame)
{
    const CVxAVFrame rgba = DownloadGpuFrame(frame, VxPixelFormatRGBA);
    if (!rgba)
        return nullptr;
    const AVCodecContext* context = codecContext();
    CVxAVFrame bgr8(av_frame_alloc());
    if (!bgr8)
        return nullptr;
    bgr8->format = context->pix_fmt;
    bgr8->width = context->width;
    bgr8->height = context->height;
    if (av_frame_get_buffer(bgr8.get(), 0) < 0)
        return nullptr;
    bgr8->sample_aspect_ratio = rgba->sample_aspect_ratio;
    packBgr8Rows(*rgba, bgr8.get());
    return bgr8;
}
