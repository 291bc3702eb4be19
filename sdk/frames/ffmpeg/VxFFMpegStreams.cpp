/*
 * Reads facts from FFmpeg contexts that the caller has already filled, and wraps two FFmpeg set-up
 * calls. The start offset is the one answer built in steps: the stream's own start and the length
 * of one frame are brought to microseconds and weighed against the file's start. The code keeps no
 * state of its own.
 */
#include "VxFFMpegStreams.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// AVFormatContext::start_time is already in microseconds (AV_TIME_BASE), so times rescaled to this
// unit can be compared with it directly.
constexpr AVRational kStartTimeUnit { 1, 1000000 };

// The mark for a missing time must be caught before rescaling, which would treat it as a number. A
// start of 126000 in a time base of 1/90000 gives 1400000.
std::int64_t streamOwnStart(const AVStream& stream)
{
    if (stream.start_time == AV_NOPTS_VALUE || stream.time_base.num <= 0)
        return AV_NOPTS_VALUE;
    return av_rescale_q(stream.start_time, stream.time_base, kStartTimeUnit);
}

// The length of one frame in microseconds, from the average rate or, without one, from
// r_frame_rate: 25/1 gives 40000. With neither known the result is 0, which no late start can be
// below, so streamStartOffset then keeps the file's start.
std::int64_t oneFrameOf(const AVStream& stream)
{
    const AVRational rate
        = stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        return 0;
    return av_rescale_q(1, av_inv_q(rate), kStartTimeUnit);
}

} // namespace

std::int64_t streamStartOffset(const AVFormatContext& context, const AVStream& stream)
{
    const std::int64_t own = streamOwnStart(stream);
    const std::int64_t file = context.start_time != AV_NOPTS_VALUE ? context.start_time : own;
    if (file == AV_NOPTS_VALUE)
        return 0;
    const std::int64_t start = std::max<std::int64_t>(0, file);
    // Muxers start the sound a little before the picture; a picture less than a frame late is on
    // time, else every frame would show one frame late.
    const bool video = stream.codecpar && stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    // At 25 frames a second, with the file starting at 0, a picture starting at 21000 gives 21000,
    // and one starting at 80000 gives 0, so its delay stays. Exactly one frame late counts as
    // late.
    if (video && own != AV_NOPTS_VALUE && own > start && own - start < oneFrameOf(stream))
        return own;
    return start;
}

bool hasAlphaPixelFormat(const AVCodecContext& context)
{
    // The descriptor is null while the context has no pixel format (AV_PIX_FMT_NONE); the answer
    // is then false.
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(context.pix_fmt);
    return descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) && context.codec_id != AV_CODEC_ID_QTRLE;
}

bool isMpegTsOrFlv(const AVFormatContext& context)
{
    if (!context.iformat || !context.iformat->name)
        return false;
    // The whole name is compared, so FFmpeg's "mpegtsraw" does not count as "mpegts".
    return std::strcmp(context.iformat->name, "mpegts") == 0 || std::strcmp(context.iformat->name, "flv") == 0;
}

void VxDefaultChannelLayout(int channelCount, AVChannelLayout* out)
{
    if (out)
        av_channel_layout_default(out, channelCount);
}

void VxInitNetwork()
{
    avformat_network_init();
}

bool VxIsDecodableVideoSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // av_image_check_size's own rule, without the line it logs for every size it refuses.
    const std::int64_t stride = 8 * std::int64_t(width) + 128 * 8;
    // The first test also keeps the product within 64 bits, so its order matters. 16000 x 16000
    // gives 129024 x 16128 = 2080899072 and passes; 16384 x 16384 gives 132096 x 16512 =
    // 2181169152 and is refused.
    return stride < INT_MAX && stride * (std::int64_t(height) + 128) < INT_MAX;
}
