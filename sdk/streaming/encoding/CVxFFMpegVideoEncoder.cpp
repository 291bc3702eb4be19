#include "CVxFFMpegVideoEncoder_p.h"

#include "CVxFFMpegFileWriter_p.h"
#include "CVxMessageLogger.h"
#include "VxComputeVideoBitrate.h"
#include "VxFFMpegFormats.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"
#include "VxSettingValues_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDefaultGopSize = 30;
constexpr int kMaxBFrames = 2;

bool isVp8OrVp9(AVCodecID codec)
{
    return codec == AV_CODEC_ID_VP8 || codec == AV_CODEC_ID_VP9;
}

// The first of the codec's formats that is one of the wanted ones; AV_PIX_FMT_NONE when none is.
AVPixelFormat firstListed(const AVPixelFormat* listed, std::initializer_list<AVPixelFormat> wanted)
{
    for (const AVPixelFormat* format = listed; *format != AV_PIX_FMT_NONE; ++format) {
        if (std::find(wanted.begin(), wanted.end(), *format) != wanted.end())
            return *format;
    }
    return AV_PIX_FMT_NONE;
}

AVPixelFormat firstWithSdkFormat(const AVPixelFormat* listed)
{
    for (const AVPixelFormat* format = listed; *format != AV_PIX_FMT_NONE; ++format) {
        if (VxPixelFormatFromAV(*format) != VxPixelFormatNone)
            return *format;
    }
    return AV_PIX_FMT_NONE;
}

void setBt709ColorDescription(AVCodecContext* context)
{
    context->color_range = AVCOL_RANGE_MPEG;
    context->color_primaries = AVCOL_PRI_BT709;
    context->color_trc = AVCOL_TRC_BT709;
    context->colorspace = AVCOL_SPC_BT709;
}

} // namespace

std::int32_t VxEncoderPixelFormatFromAV(AVPixelFormat format)
{
    if (format == AV_PIX_FMT_PAL8)
        return VxPixelFormatRGBA;
    return VxPixelFormatFromAV(format);
}

void VxSetHdrColorDescription(AVCodecContext* context, const CVxString& transfer)
{
    context->color_primaries = AVCOL_PRI_BT2020;
    context->colorspace = AVCOL_SPC_BT2020_NCL;
    context->color_range = AVCOL_RANGE_MPEG;
    if (transfer == CVxLatin1String("st2084") || transfer == CVxLatin1String("hdr10plus"))
        context->color_trc = AVCOL_TRC_SMPTE2084;
    else if (transfer == CVxLatin1String("hlg"))
        context->color_trc = AVCOL_TRC_ARIB_STD_B67;
}

bool VxEncoderWantsHighBitDepth(const SVxVideoResolution& resolution, bool gpuInput, std::int32_t inputPixelFormat)
{
    return gpuInput ? resolution.bitDepth != 0 : VxIsHighBitDepthPixelFormat(inputPixelFormat);
}

CVxFFMpegVideoEncoder::CVxFFMpegVideoEncoder(
    EVxVideoEncoderKind kind, CVxFFMpegFileWriter* writer, std::vector<AVCodecID> codecIds)
    : m_kind(kind)
    , m_writer(writer)
    , m_codecIds(std::move(codecIds))
{
    m_timeMap.max_load_factor(1.0f);
    m_timeMap.reserve(8);
}

CVxFFMpegVideoEncoder::~CVxFFMpegVideoEncoder()
{
    avcodec_free_context(&m_codecContext);
    VxcReleaseConvertContext(&m_converter);
}

bool CVxFFMpegVideoEncoder::canEncode(AVCodecID codecId) const
{
    return std::find(m_codecIds.begin(), m_codecIds.end(), codecId) != m_codecIds.end();
}

void CVxFFMpegVideoEncoder::GetSupportedPixelFormats(AVCodecID codecId, std::vector<std::int32_t>* out)
{
    const AVCodec* codec = FindEncoder(GetEncoderName(codecId).constData());
    if (!codec || !codec->pix_fmts || !out)
        return;
    for (const AVPixelFormat* format = codec->pix_fmts; *format != AV_PIX_FMT_NONE; ++format) {
        const std::int32_t sdkFormat = VxPixelFormatFromAV(*format);
        if (sdkFormat != VxPixelFormatNone)
            out->push_back(sdkFormat);
    }
}

const AVCodec* CVxFFMpegVideoEncoder::FindEncoder(const char* name) const
{
    return avcodec_find_encoder_by_name(name);
}

bool CVxFFMpegVideoEncoder::Open(AVFormatContext* formatContext, AVCodecID codecId,
    const SVxVideoResolution& resolution, const AVRational& frameRate, bool gpuInput, std::int32_t inputPixelFormat)
{
    if (m_codecContext || !canEncode(codecId))
        return false;
    const CVxByteArray name = GetEncoderName(codecId);
    if (name.isEmpty())
        return false;
    const CVxMessageLogger log;
    const AVCodec* codec = FindEncoder(name.constData());
    if (!codec) {
        log.error("Couldn't find video encoder with name=%s", name.constData());
        return false;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) {
        log.error("Failed to allocate encoder context for %s!", name.constData());
        return false;
    }
    applyCommonSettings(context, codecId, resolution, formatContext);
    if (!gpuInput && !hostInputAccepted(inputPixelFormat)) {
        log.error("Invalid input host image pixel format!");
        avcodec_free_context(&context);
        return false;
    }
    context->pix_fmt = choosePixelFormat(*codec, codecId, resolution, gpuInput, inputPixelFormat);
    m_gpuInput = gpuInput;
    if (context->pix_fmt == AV_PIX_FMT_NONE
        || !OpenEncoder(formatContext, context, resolution, frameRate, gpuInput, inputPixelFormat)) {
        avcodec_free_context(&context);
        return false;
    }
    m_frameRate = frameRate;
    m_codecContext = context;
    m_formatContext = formatContext;
    return true;
}

void CVxFFMpegVideoEncoder::applyCommonSettings(AVCodecContext* context, AVCodecID codecId,
    const SVxVideoResolution& resolution, AVFormatContext* formatContext) const
{
    const CVxSettingsMap& settings = m_writer->settings();
    context->codec_id = codecId;
    context->time_base = { 1, 1000 };
    context->width = resolution.width;
    context->height = resolution.height;
    if (resolution.pixelAspectRatio.num > 0 && resolution.pixelAspectRatio.den > 0)
        context->sample_aspect_ratio = { resolution.pixelAspectRatio.num, resolution.pixelAspectRatio.den };
    if (VxSettingBool(settings, "video-intra-frame-only")) {
        context->gop_size = 1;
        context->keyint_min = 1;
    } else {
        const int gop = VxSettingInt(settings, "video-gop-size", kDefaultGopSize);
        context->gop_size = gop < 1 ? kDefaultGopSize : gop;
    }
    context->max_b_frames = kMaxBFrames;
    context->flags |= AV_CODEC_FLAG_CLOSED_GOP;
    if (formatContext->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (codecId == AV_CODEC_ID_HEVC && resolution.bitDepth != 0 && VxHasSetting(settings, "video-color-transfer"))
        VxSetHdrColorDescription(context, VxSettingString(settings, "video-color-transfer"));
}

bool CVxFFMpegVideoEncoder::hostInputAccepted(std::int32_t inputPixelFormat) const
{
    std::vector<std::int32_t> formats;
    m_writer->GetSupportedPixelFormats(&formats);
    return std::find(formats.begin(), formats.end(), inputPixelFormat) != formats.end();
}

AVPixelFormat CVxFFMpegVideoEncoder::choosePixelFormat(const AVCodec& codec, AVCodecID codecId,
    const SVxVideoResolution& resolution, bool gpuInput, std::int32_t inputPixelFormat) const
{
    const AVPixelFormat* listed = codec.pix_fmts;
    if (!listed || *listed == AV_PIX_FMT_NONE)
        return AV_PIX_FMT_NONE;
    AVPixelFormat chosen = AV_PIX_FMT_NONE;
    if (!gpuInput) {
        chosen = firstListed(listed, { AVPixelFormat(VxPixelFormatToAV(inputPixelFormat)) });
    } else if (isVp8OrVp9(codecId) && VxSettingBool(m_writer->settings(), "encode-with-alpha-channel")) {
        chosen = firstListed(listed, { AV_PIX_FMT_YUVA420P });
    } else if (resolution.bitDepth != 0) {
        chosen = firstListed(listed, { AV_PIX_FMT_YUV420P10LE, AV_PIX_FMT_YUV422P10LE });
    }
    if (chosen != AV_PIX_FMT_NONE)
        return chosen;
    if (codecId == AV_CODEC_ID_H264 && VxEncoderWantsHighBitDepth(resolution, gpuInput, inputPixelFormat)) {
        CVxMessageLogger().error("The encoder %s has no 10-bit pixel format!", codec.name);
        return AV_PIX_FMT_NONE;
    }
    return firstWithSdkFormat(listed);
}

std::int64_t CVxFFMpegVideoEncoder::targetBitrate(const AVCodecContext* context) const
{
    const bool reduced = m_writer->flags() & VX_AVFILE_WRITER_FLAG_LOW_LATENCY;
    return VxComputeVideoBitrate(
        std::uint32_t(context->width), std::uint32_t(context->height), reduced, m_writer->settings());
}

void CVxFFMpegVideoEncoder::SetConstantBitrate(AVCodecContext* context)
{
    const std::int64_t bitrate = targetBitrate(context);
    context->bit_rate = bitrate;
    context->rc_max_rate = bitrate;
    context->rc_min_rate = bitrate;
    if (context->codec_id != AV_CODEC_ID_MPEG2VIDEO)
        return;
    const double buffer = double(bitrate) * context->time_base.num / context->time_base.den;
    context->rc_buffer_size = int(buffer + 0.5);
}

void CVxFFMpegVideoEncoder::SetColorDescription(AVCodecContext* context)
{
    if (context->codec_id == AV_CODEC_ID_MPEG2VIDEO) {
        setBt709ColorDescription(context);
        return;
    }
    const CVxString matrix = VxSettingString(m_writer->settings(), "encode-yuv-color-matrix");
    if (matrix == CVxLatin1String("bt601")) {
        context->color_primaries = AVCOL_PRI_UNSPECIFIED;
        context->color_trc = AVCOL_TRC_UNSPECIFIED;
        context->colorspace = AVCOL_SPC_BT470BG;
        context->color_range = AVCOL_RANGE_MPEG;
    } else if (matrix == CVxLatin1String("bt2020")) {
        context->color_primaries = AVCOL_PRI_BT2020;
        context->color_trc = AVCOL_TRC_BT2020_10;
        context->colorspace = AVCOL_SPC_BT2020_NCL;
        context->color_range = AVCOL_RANGE_MPEG;
    } else if (m_gpuInput && context->colorspace == AVCOL_SPC_UNSPECIFIED
        && (context->codec_id == AV_CODEC_ID_H264 || context->codec_id == AV_CODEC_ID_HEVC)) {
        // GPU pictures are read back with BT.709, and players take untagged streams as BT.601. Host
        // pictures come in a matrix of their own, which the stream cannot know before they come.
        setBt709ColorDescription(context);
    }
}

void CVxFFMpegVideoEncoder::AttachHdr10Plus(AVFrame* frame)
{
    m_writer->attachHdr10Plus(frame);
}
