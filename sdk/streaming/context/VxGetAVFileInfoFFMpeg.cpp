#include "VxGetAVFileInfoFFMpeg.h"

#include "CVxMessageLogger.h"
#include "VxDecodeFirstAudioFrame_p.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxParseHevcColorInfo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::int64_t kOneDay = 86400000000LL;

void setErrorText(CVxString* errorText, const char* text)
{
    if (errorText)
        *errorText = CVxString::fromUtf8(text);
}

bool containerHasDuration(const AVFormatContext& context)
{
    return context.duration != AV_NOPTS_VALUE && context.duration > 0;
}

bool hasDuration(const AVStream& stream, const AVFormatContext& context)
{
    return (stream.duration != AV_NOPTS_VALUE && stream.duration > 0) || containerHasDuration(context);
}

bool hasRate(AVRational rate)
{
    return rate.num != 0 && rate.den != 0;
}

bool checkVideoStream(const AVFormatContext& context, CVxString* errorText)
{
    const int index
        = av_find_best_stream(const_cast<AVFormatContext*>(&context), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return true;
    const AVStream& stream = *context.streams[index];
    const AVCodecParameters* parameters = stream.codecpar;
    if (!parameters || parameters->codec_id == AV_CODEC_ID_NONE) {
        setErrorText(errorText, "Codec is invalid!");
        return false;
    }
    if (!hasDuration(stream, context)) {
        setErrorText(errorText, "Video stream and context duraion is invalid!");
        return false;
    }
    if (!hasRate(stream.avg_frame_rate) && !hasRate(stream.r_frame_rate)) {
        setErrorText(errorText, "Video stream frame rate is invalid!");
        return false;
    }
    if (parameters->width == 0 || parameters->height == 0) {
        setErrorText(errorText, "Video stream resolution is invalid!");
        return false;
    }
    return true;
}

bool checkAudioStream(const AVFormatContext& context, CVxString* errorText)
{
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVStream& stream = *context.streams[i];
        if (!stream.codecpar) {
            setErrorText(errorText, "Audio stream codec is invalid!");
            return false;
        }
        if (stream.codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (!hasDuration(stream, context)) {
            setErrorText(errorText, "Audio stream and context duraion is invalid!");
            return false;
        }
        if (stream.codecpar->ch_layout.nb_channels < 1 || stream.codecpar->sample_rate < 1) {
            setErrorText(errorText, "Audio stream channel or sample rate is invalid!");
            return false;
        }
        return true;
    }
    return true;
}

int codecTypeOf(const AVCodecParameters& parameters)
{
    switch (parameters.codec_id) {
    case AV_CODEC_ID_H264:
        return VxVideoCodecH264;
    case AV_CODEC_ID_HEVC:
        return parameters.codec_tag == MKTAG('h', 'e', 'v', '1') ? VxVideoCodecHevcHev1 : VxVideoCodecHevc;
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_MSMPEG4V1:
    case AV_CODEC_ID_MSMPEG4V2:
    case AV_CODEC_ID_MSMPEG4V3:
        return VxVideoCodecMpeg4;
    case AV_CODEC_ID_VP8:
        return VxVideoCodecVp8;
    case AV_CODEC_ID_VP9:
        return VxVideoCodecVp9;
    case AV_CODEC_ID_WMV1:
    case AV_CODEC_ID_WMV2:
    case AV_CODEC_ID_WMV3:
        return VxVideoCodecWmv;
    case AV_CODEC_ID_MPEG1VIDEO:
        return VxVideoCodecMpeg1;
    case AV_CODEC_ID_MPEG2VIDEO:
        return VxVideoCodecMpeg2;
    case AV_CODEC_ID_MJPEG:
    case AV_CODEC_ID_MJPEGB:
        return VxVideoCodecMjpeg;
    default:
        return VxVideoCodecOther;
    }
}

// 9 and 10 for the planar 9- and 10-bit formats; 8 for every other, semi-planar 10-bit included.
// Until the streams are analysed the MP4 and MOV demuxers leave the pixel format unknown; the
// stream's configuration record then tells its depth (a luma depth of 9 or 10 in an hvcC record
// with chroma, the High 10 profile of an avcC record), and ProRes is always 10-bit.
int bitDepthOfConfiguration(const AVCodecParameters& parameters)
{
    const std::uint8_t* record = parameters.extradata;
    const int size = record ? parameters.extradata_size : 0;
    const bool versionOne = size > 0 && record[0] == 1;
    switch (parameters.codec_id) {
    case AV_CODEC_ID_HEVC: {
        if (!versionOne || size < 23 || (record[16] & 3) == 0)
            return 8;
        const int depth = (record[17] & 7) + 8;
        return depth == 9 || depth == 10 ? depth : 8;
    }
    case AV_CODEC_ID_H264:
        return versionOne && size > 1 && record[1] == FF_PROFILE_H264_HIGH_10 ? 10 : 8;
    case AV_CODEC_ID_PRORES:
        return 10;
    default:
        return 8;
    }
}

int bitDepthOf(const AVCodecParameters& parameters)
{
    if (parameters.format == AV_PIX_FMT_NONE)
        return bitDepthOfConfiguration(parameters);
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(AVPixelFormat(parameters.format));
    if (!descriptor || !(descriptor->flags & AV_PIX_FMT_FLAG_PLANAR) || descriptor->nb_components < 3)
        return 8;
    const int depth = descriptor->comp[0].depth;
    const bool semiPlanar = descriptor->comp[1].plane == descriptor->comp[2].plane;
    return (depth == 9 || depth == 10) && !semiPlanar ? depth : 8;
}

// Quarter turns clockwise that show the picture upright, from the display matrix; a turn that is
// not a whole number of quarters counts as none.
int rotationOf(const AVStream& stream)
{
    const auto* matrix
        = reinterpret_cast<const std::int32_t*>(av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix)
        return 0;
    const double degrees = -av_display_rotation_get(matrix);
    if (std::isnan(degrees))
        return 0;
    const double quarters = degrees / 90.0;
    const double whole = std::round(quarters);
    if (std::fabs(quarters - whole) > 1e-6)
        return 0;
    return ((int(whole) % 4) + 4) % 4;
}

int hdrTransferOf(int transfer)
{
    if (transfer == AVCOL_TRC_SMPTE2084)
        return 1;
    return transfer == AVCOL_TRC_ARIB_STD_B67 ? 2 : 0;
}

// HEVC streams that leave the transfer unspecified may state it in their parameter sets.
int hdrTransferOfStream(const AVCodecParameters& parameters)
{
    if (parameters.color_trc != AVCOL_TRC_UNSPECIFIED || parameters.codec_id != AV_CODEC_ID_HEVC
        || !parameters.extradata || parameters.extradata_size <= 0)
        return hdrTransferOf(parameters.color_trc);
    SVxHevcColorInfo color;
    if (VxParseHevcColorInfo(parameters.extradata, std::size_t(parameters.extradata_size), &color) != 0)
        return 0;
    return color.hdrTransfer;
}

// An index that runs past the stated duration by more than 30 ms, in a stream that starts later
// than that, shows a duration counted from the stream's start.
std::int64_t streamDuration(AVStream& stream)
{
    const std::int64_t slack = av_rescale_q(30000, kVxAVMicroseconds, stream.time_base);
    const int entries = avformat_index_get_entries_count(&stream);
    std::int64_t duration = stream.duration;
    if (entries > 0 && stream.start_time != AV_NOPTS_VALUE && stream.start_time > slack) {
        const AVIndexEntry* last = avformat_index_get_entry(&stream, entries - 1);
        if (last && last->timestamp > stream.duration + slack)
            duration = stream.start_time + stream.duration;
    }
    return av_rescale_q(duration, stream.time_base, kVxAVMicroseconds);
}

SVxRational pixelAspectRatioOf(const AVStream& stream)
{
    const AVRational codec = stream.codecpar->sample_aspect_ratio;
    SVxRational ratio { 1, 1 };
    if (codec.num >= 1 && codec.den >= 1)
        ratio = { codec.num, codec.den };
    else if (stream.sample_aspect_ratio.num >= 1 && stream.sample_aspect_ratio.den >= 1)
        ratio = { stream.sample_aspect_ratio.num, stream.sample_aspect_ratio.den };
    else if (stream.codecpar->width == 720 && stream.codecpar->height == 576)
        ratio = { 16, 15 };
    else if (stream.codecpar->width == 720 && stream.codecpar->height == 486)
        ratio = { 9, 10 };
    VxReduceRational(&ratio);
    return ratio;
}

bool describeVideo(const AVFormatContext& context, AVStream& stream, SVxVideoStreamInfo* out)
{
    if (stream.time_base.num == 0 || stream.time_base.den == 0)
        return false;
    const AVCodecParameters& parameters = *stream.codecpar;
    out->profile = parameters.profile == FF_PROFILE_UNKNOWN ? -1 : parameters.profile;
    out->level = parameters.level == FF_LEVEL_UNKNOWN ? -1 : parameters.level;
    out->codecType = codecTypeOf(parameters);
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0) {
        out->duration = streamDuration(stream);
    } else if (containerHasDuration(context)) {
        out->duration = context.duration;
        if (std::strstr(context.iformat->name, "matroska") && context.start_time != AV_NOPTS_VALUE)
            out->duration -= context.start_time;
    } else {
        return false;
    }
    const AVRational rate = hasRate(stream.avg_frame_rate) ? stream.avg_frame_rate : stream.r_frame_rate;
    if (!hasRate(rate) || parameters.width == 0 || parameters.height == 0)
        return false;
    out->frameRate = { rate.num, rate.den };
    out->width = parameters.width;
    out->height = parameters.height;
    out->pixelAspectRatio = pixelAspectRatioOf(stream);
    out->displayRotation = rotationOf(stream);
    out->componentBitDepth = bitDepthOf(parameters);
    out->hdrTransfer = hdrTransferOfStream(parameters);
    return true;
}

// Containers often state a video duration that their index or their own duration contradicts.
std::int64_t correctedVideoDuration(const AVFormatContext& context, const AVStream& stream, std::int64_t duration)
{
    const std::int64_t container = containerHasDuration(context) ? context.duration : 0;
    if (!container)
        return duration;
    if (float(av_q2d(stream.avg_frame_rate)) >= 50.0f)
        duration = std::min(duration, container);
    const int entries = avformat_index_get_entries_count(&stream);
    if (entries > 0 && stream.nb_frames > 0) {
        if (container < duration && entries > 1.5 * double(stream.nb_frames))
            duration = container;
        if (2 * duration < container && 2LL * entries < stream.nb_frames)
            duration = container;
    }
    if (duration > kOneDay)
        duration = container;
    return duration;
}

// Sound that outlasts the picture by more than a frame keeps the clip going, on the picture's last
// frame; the usual few milliseconds of encoder padding do not.
std::int64_t durationWithSound(const SVxAVFileInfo& info)
{
    const SVxVideoStreamInfo& video = info.videoStreamInfo;
    if (info.audioStreamCount == 0 || video.frameRate.num <= 0 || video.frameRate.den <= 0)
        return video.duration;
    const std::int64_t frame = av_rescale(1000000, video.frameRate.den, video.frameRate.num);
    const SVxAudioStreamInfo& sound = info.audioStreamInfo[0];
    return sound.decoderAvailable && sound.duration > video.duration + frame ? sound.duration : video.duration;
}

// Without stream analysis the first audio stream's format is taken from its first decoded frame,
// which is what playback will see.
void describeAudio(AVFormatContext& context, bool streamsAnalysed, SVxAVFileInfo* info, std::int64_t* bitRate)
{
    int counted = 0;
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVStream& stream = *context.streams[i];
        if (stream.codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        ++counted;
        *bitRate += stream.codecpar->bit_rate;
        const bool full = info->audioStreamCount >= SVxAVFileInfo::kMaxAudioStreams;
        if (full || stream.time_base.num == 0 || stream.time_base.den == 0 || !hasDuration(stream, context)
            || stream.codecpar->ch_layout.nb_channels < 1 || stream.codecpar->sample_rate < 1)
            break;
        SVxAudioStreamInfo& audio = info->audioStreamInfo[info->audioStreamCount++];
        audio.duration = stream.duration != AV_NOPTS_VALUE && stream.duration > 0
            ? av_rescale_q(stream.duration, stream.time_base, kVxAVMicroseconds)
            : context.duration;
        audio.sampleRate = stream.codecpar->sample_rate;
        audio.channelCount = stream.codecpar->ch_layout.nb_channels;
        audio.decoderAvailable = avcodec_find_decoder(stream.codecpar->codec_id) != nullptr;
        if (!streamsAnalysed && info->audioStreamCount == 1)
            VxDecodeFirstAudioFrame(&context, int(i), &audio.sampleRate, &audio.channelCount);
    }
    info->audioStreamTotal = std::min(std::max(info->audioStreamCount, counted), SVxAVFileInfo::kMaxAudioStreams);
}

// One line per stream of a file whose duration is unknown; the last describable one goes to errorText.
void reportStreams(const AVFormatContext& context, const CVxString& path, CVxString* errorText)
{
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVCodecParameters* parameters = context.streams[i]->codecpar;
        CVxString text = CVxString::fromUtf8("Stream %1").arg(int(i));
        if (!parameters) {
            CVxMessageLogger().error() << text << " is invalid!";
            continue;
        }
        if (parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
            text += CVxString::fromUtf8(" video stream codec id:%1 w:%2 h:%3")
                        .arg(int(parameters->codec_id))
                        .arg(parameters->width)
                        .arg(parameters->height);
        } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
            text += CVxString::fromUtf8(" audio stream codec id:%1 sr:%2 ch:%3")
                        .arg(int(parameters->codec_id))
                        .arg(parameters->sample_rate)
                        .arg(parameters->ch_layout.nb_channels);
        }
        text += CVxString::fromUtf8(" Failed to determine media duration for ") + path;
        CVxMessageLogger().error() << text;
        if (errorText)
            *errorText = text;
    }
}

} // namespace

bool VxCheckAVFormatContext(
    const AVFormatContext* context, int avFileType, bool checkVideo, bool checkAudio, CVxString* errorText)
{
    if (!context)
        return false;
    if (checkVideo && avFileType != VxAVFileTypeAudio && !checkVideoStream(*context, errorText))
        return false;
    return !checkAudio || checkAudioStream(*context, errorText);
}

VxResult VxGetAVFileInfoFFMpeg(AVFormatContext* context, bool streamsAnalysed, const CVxString& path, int avFileType,
    bool wantVideo, bool wantAudio, SVxAVFileInfo* info, CVxString* errorText)
{
    if (!context || !info)
        return static_cast<VxResult>(0x86666FFFu);
    *info = {};
    info->avFileType = avFileType;
    std::int64_t bitRate = 0;
    if (wantVideo && avFileType != VxAVFileTypeAudio) {
        const int index = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index >= 0) {
            AVStream& stream = *context->streams[index];
            bitRate = stream.codecpar->bit_rate;
            if (describeVideo(*context, stream, &info->videoStreamInfo)) {
                info->videoStreamInfo.duration
                    = correctedVideoDuration(*context, stream, info->videoStreamInfo.duration);
                info->videoStreamCount = 1;
            }
        }
    }
    if (wantAudio)
        describeAudio(*context, streamsAnalysed, info, &bitRate);
    info->dataRate = context->bit_rate ? context->bit_rate : bitRate;
    if (info->videoStreamCount && info->videoStreamInfo.duration > 0) {
        info->duration = durationWithSound(*info);
        return VxResultSuccess;
    }
    for (int i = 0; i < info->audioStreamCount; ++i) {
        const std::int64_t duration = info->audioStreamInfo[i].duration;
        if (duration > 0 && (info->duration == 0 || duration < info->duration))
            info->duration = duration;
    }
    if (info->duration > 0)
        return VxResultSuccess;
    CVxMessageLogger().error() << "Failed to determine media duration for " << path;
    reportStreams(*context, path, errorText);
    return VxResultInvalidMedia;
}
