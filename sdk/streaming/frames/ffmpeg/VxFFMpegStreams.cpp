#include "VxFFMpegStreams.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
}

#include <cstring>

std::int64_t streamStartOffset(const AVStream& stream)
{
    if (stream.start_time == AV_NOPTS_VALUE || stream.time_base.num <= 0)
        return 0;
    if (stream.start_time <= 10LL * stream.time_base.den / stream.time_base.num)
        return 0;
    return av_rescale_q(stream.start_time, stream.time_base, AVRational { 1, 1000000 });
}

bool hasAlphaPixelFormat(const AVCodecContext& context)
{
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(context.pix_fmt);
    return descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) && context.codec_id != AV_CODEC_ID_QTRLE;
}

bool isMpegTsOrFlv(const AVFormatContext& context)
{
    if (!context.iformat || !context.iformat->name)
        return false;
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
