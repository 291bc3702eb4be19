#include "CVxWebAudioReader_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxSendPacketLogged_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

// Seeking inside a slice and decoding its packets into the queue.

namespace {

// Damaged packets a batch skips before it gives up.
constexpr int kMaxFailedWebPackets = 30;

} // namespace

bool CVxWebAudioReader::seekAudio(int streamIndex, std::int64_t time)
{
    AVFormatContext* demuxer = m_context.demuxer();
    if (streamIndex >= int(demuxer->nb_streams))
        return false;
    const AVStream* stream = streamIndex >= 0 ? demuxer->streams[streamIndex] : nullptr;
    std::int64_t inSlice = time - m_context.sliceStart();
    // The stream's own start is not added back, so that the seek lands at or before the sample.
    if (stream && stream->start_time != AV_NOPTS_VALUE)
        inSlice += m_context.streamStart() - av_rescale_q(stream->start_time, stream->time_base, kVxAVMicroseconds);
    const AVRational base = stream ? stream->time_base : kVxAVMicroseconds;
    std::int64_t ts = av_rescale_q(inSlice, kVxAVMicroseconds, base);
    const std::int64_t duration = m_context.streamDuration(streamIndex);
    if (duration != VxNoStreamTime)
        ts = std::min(ts, duration - av_rescale_q(500000, kVxAVMicroseconds, base));
    ts = std::max<std::int64_t>(ts, 0);
    const int sought = av_seek_frame(demuxer, streamIndex, ts, AVSEEK_FLAG_BACKWARD);
    if (sought >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() failed for " << m_context.slicePath() << " due to "
                               << VxAVErrorText(sought);
    const int again = av_seek_frame(demuxer, streamIndex, ts, 0);
    if (again >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() failed again without AVSEEK_FLAG_BACKWARD flag for "
                               << m_context.slicePath() << " due to " << VxAVErrorText(again);
    return false;
}

void CVxWebAudioReader::decodeBatch()
{
    AVCodecContext* decoder = m_context.decoder();
    if (!decoder)
        return;
    CVxAVPacket packet(av_packet_alloc());
    if (!packet)
        return;
    int failedPackets = 0;
    while (!m_context.draining) {
        if (!m_context.readStreamPacket(packet.get(), "Failed to read packet of media file ", ":")) {
            if (!m_context.draining)
                return;
            break;
        }
        const bool decoded = decodePacket(packet.get());
        av_packet_unref(packet.get());
        if (!m_frames.empty())
            return;
        if (!decoded && ++failedPackets > kMaxFailedWebPackets)
            return;
    }
    decodePacket(nullptr);
}

// An AAC frame holds 1024 samples; the packet's duration says how many of them are real.
void CVxWebAudioReader::cutToPacketDuration(AVFrame* frame) const
{
    if (m_context.decoder()->codec_id != AV_CODEC_ID_AAC || frame->pkt_duration <= 0 || frame->sample_rate <= 0)
        return;
    const std::int64_t samples
        = av_rescale_q(frame->pkt_duration, m_context.stream()->time_base, AVRational { 1, frame->sample_rate });
    if (samples < frame->nb_samples)
        frame->nb_samples = int(samples);
}

bool CVxWebAudioReader::decodePacket(const AVPacket* packet)
{
    AVCodecContext* decoder = m_context.decoder();
    if (packet && !VxSendPacketLogged(decoder, packet, m_context.slicePath()))
        return false;
    for (;;) {
        CVxAVFrame frame(av_frame_alloc());
        if (!frame)
            return false;
        const int received = avcodec_receive_frame(decoder, frame.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0) {
            CVxMessageLogger().error() << "avcodec_receive_frame() failed for " << m_context.slicePath() << " due to "
                                       << VxAVErrorText(received);
            return false;
        }
        cutToPacketDuration(frame.get());
        if (frame->nb_samples >= 1)
            m_frames.push_back(std::move(frame));
    }
}
