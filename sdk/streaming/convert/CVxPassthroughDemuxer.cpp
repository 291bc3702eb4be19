#include "CVxPassthroughDemuxer_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxOpenFFMpegInput_p.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <limits>

namespace {

constexpr AVRational kNoTimeBase { 1, 1 };
constexpr std::int64_t kStartOffsetThreshold = 10 * 1000000LL;
// Seeks stay this far before the end, so that they land on a frame.
constexpr std::int64_t kSeekEndMargin = 500000;

std::int64_t streamStartOffset(const AVStream* stream)
{
    if (!stream || stream->start_time == AV_NOPTS_VALUE)
        return 0;
    const std::int64_t start = av_rescale_q(stream->start_time, stream->time_base, kVxAVMicroseconds);
    return start > kStartOffsetThreshold ? start : 0;
}

} // namespace

CVxPassthroughDemuxer::~CVxPassthroughDemuxer()
{
    close();
}

bool CVxPassthroughDemuxer::open(const CVxString& path, const SVxAVFileInfo* info, std::int64_t start)
{
    close();
    if (path.isEmpty())
        return false;
    m_path = path;
    if (!VxOpenFFMpegInput(path, nullptr, &m_io, &m_networkInterrupt, &m_context) || !takeStreamInfo(info)
        || !chooseStreams()) {
        close();
        return false;
    }
    m_opened = true;
    seek(start);
    m_videoStartOffset = streamStartOffset(m_videoStream);
    return true;
}

bool CVxPassthroughDemuxer::takeStreamInfo(const SVxAVFileInfo* info)
{
    if (info && m_context->nb_streams > 0) {
        m_info = *info;
        return true;
    }
    const int analysed = avformat_find_stream_info(m_context, nullptr);
    if (analysed < 0) {
        CVxMessageLogger().error() << "avformat_find_stream_info() failed for " << m_path << " due to "
                                   << VxAVErrorText(analysed);
        return false;
    }
    return VxGetAVFileInfoFFMpeg(m_context, true, m_path, VxAVFileTypeAudioVideo, true, true, &m_info)
        == VxResultSuccess;
}

bool CVxPassthroughDemuxer::chooseStreams()
{
    if (m_info.videoStreamCount > 0) {
        const int best = av_find_best_stream(m_context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (best < 0 || !m_context->streams[best]->codecpar)
            return false;
        m_videoStream = m_context->streams[best];
    }
    for (unsigned i = 0; i < m_context->nb_streams; ++i) {
        const AVCodecParameters* parameters = m_context->streams[i]->codecpar;
        if (parameters && parameters->codec_type == AVMEDIA_TYPE_AUDIO)
            m_audioStreams.push_back(m_context->streams[i]);
    }
    return m_videoStream || !m_audioStreams.empty();
}

void CVxPassthroughDemuxer::close()
{
    if (m_context)
        avformat_close_input(&m_context);
    m_io.reset();
    m_path = CVxString();
    m_videoStream = nullptr;
    m_audioStreams.clear();
    m_videoStartOffset = 0;
    m_info = SVxAVFileInfo {};
    m_opened = false;
}

bool CVxPassthroughDemuxer::seek(std::int64_t time)
{
    if (!m_context)
        return false;
    if (m_info.duration > 0)
        time = std::min(time, m_info.duration + m_videoStartOffset - kSeekEndMargin);
    time = std::max<std::int64_t>(time, 0);
    return av_seek_frame(m_context, -1, time, AVSEEK_FLAG_BACKWARD) >= 0 || av_seek_frame(m_context, -1, time, 0) >= 0;
}

VxResult CVxPassthroughDemuxer::read(AVPacket* packet)
{
    if (!m_opened || av_read_frame(m_context, packet) < 0)
        return VxResultEndOfStream;
    return VxResultSuccess;
}

bool CVxPassthroughDemuxer::findKeyFrameAtOrAfter(
    std::int64_t time, std::int64_t* keyFrameTime, std::int64_t* firstFrameTime)
{
    if (!m_videoStream || !seek(time))
        return false;
    AVPacket* packet = av_packet_alloc();
    std::int64_t firstShown = std::numeric_limits<std::int64_t>::max();
    bool found = false;
    while (!found && packet && read(packet) == VxResultSuccess) {
        if (packet->stream_index == m_videoStream->index && packet->pts != AV_NOPTS_VALUE) {
            const std::int64_t pts = av_rescale_q(packet->pts, m_videoStream->time_base, kVxAVMicroseconds);
            if (pts >= time) {
                firstShown = std::min(firstShown, pts);
                found = (packet->flags & AV_PKT_FLAG_KEY) != 0;
                if (found)
                    *keyFrameTime = pts;
            }
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (found)
        *firstFrameTime = firstShown;
    return found;
}

bool CVxPassthroughDemuxer::readVideoDecodingDelay(std::int64_t* delay)
{
    if (!m_videoStream)
        return false;
    AVPacket* packet = av_packet_alloc();
    bool found = false;
    while (!found && packet && read(packet) == VxResultSuccess) {
        if (packet->stream_index == m_videoStream->index && packet->pts != AV_NOPTS_VALUE
            && packet->dts != AV_NOPTS_VALUE) {
            *delay = av_rescale_q(packet->pts, m_videoStream->time_base, kVxAVMicroseconds)
                - av_rescale_q(packet->dts, m_videoStream->time_base, kVxAVMicroseconds);
            found = true;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return found;
}

const AVCodecParameters* CVxPassthroughDemuxer::videoCodecParameters() const
{
    return m_videoStream ? m_videoStream->codecpar : nullptr;
}

const AVCodecParameters* CVxPassthroughDemuxer::audioCodecParameters(int n) const
{
    return n >= 0 && n < audioStreamCount() ? m_audioStreams[std::size_t(n)]->codecpar : nullptr;
}

int CVxPassthroughDemuxer::videoStreamIndex() const
{
    return m_videoStream ? m_videoStream->index : -1;
}

int CVxPassthroughDemuxer::audioStreamIndex(int n) const
{
    return n >= 0 && n < audioStreamCount() ? m_audioStreams[std::size_t(n)]->index : -1;
}

int CVxPassthroughDemuxer::audioStreamNumber(int streamIndex) const
{
    for (std::size_t n = 0; n < m_audioStreams.size(); ++n) {
        if (m_audioStreams[n]->index == streamIndex)
            return int(n);
    }
    return -1;
}

AVRational CVxPassthroughDemuxer::videoTimeBase() const
{
    return m_videoStream ? m_videoStream->time_base : kNoTimeBase;
}

AVRational CVxPassthroughDemuxer::audioTimeBase(int n) const
{
    return n >= 0 && n < audioStreamCount() ? m_audioStreams[std::size_t(n)]->time_base : kNoTimeBase;
}
