#include "CVxFFmpegAudioReader_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxCreateAudioSamplesFromAVFrame.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxSendPacketLogged_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Damaged packets in a row that a batch skips before it gives up.
constexpr int kMaxFailedPackets = 30;
constexpr int kMaxSeekRounds = 7;
constexpr int kDefaultCodecFrameSize = 1024;

std::int64_t saturatedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

std::int64_t CVxFFmpegAudioReader::samplesToMicroseconds(std::int64_t samples) const
{
    const int rate = m_codecContext->sample_rate;
    return rate > 0 ? av_rescale(samples, 1000000, rate) : 0;
}

// MPEG audio and AAC decoders need the frame before the target to prime themselves.
std::int64_t CVxFFmpegAudioReader::seekPreRoll() const
{
    const AVCodecID id = m_codecContext->codec_id;
    if (id != AV_CODEC_ID_MP2 && id != AV_CODEC_ID_MP3 && id != AV_CODEC_ID_AAC)
        return 0;
    const int frameSize = m_codecContext->frame_size > 0 ? m_codecContext->frame_size : kDefaultCodecFrameSize;
    return samplesToMicroseconds(frameSize);
}

void CVxFFmpegAudioReader::resetDecoding()
{
    m_queue.clear();
    m_baseTime = VxNoStreamTime;
    m_delivered = 0;
    avcodec_flush_buffers(m_codecContext.get());
    m_draining = false;
}

// The encoder pads the last AAC frame to a whole frame; its packet's duration says how much of it
// is real.
void CVxFFmpegAudioReader::shortenPaddedLastFrame(AVFrame* frame) const
{
    const std::int64_t duration = frame->pkt_duration;
    if (m_codecContext->codec_id != AV_CODEC_ID_AAC || m_stream->duration == AV_NOPTS_VALUE || duration <= 0
        || frame->pkt_dts == AV_NOPTS_VALUE || frame->sample_rate <= 0)
        return;
    if (saturatedAdd(frame->pkt_dts, duration + duration / 2) < m_stream->duration)
        return;
    const std::int64_t samples = av_rescale_q(duration, m_stream->time_base, AVRational { 1, frame->sample_rate });
    frame->nb_samples = int(std::min<std::int64_t>(frame->nb_samples, samples));
}

bool CVxFFmpegAudioReader::decodePacket(const AVPacket* packet)
{
    if (packet && !VxSendPacketLogged(m_codecContext.get(), packet, m_path))
        return false;
    for (;;) {
        CVxAVFrame frame(av_frame_alloc());
        if (!frame)
            return false;
        const int received = avcodec_receive_frame(m_codecContext.get(), frame.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0) {
            CVxMessageLogger().error() << "avcodec_receive_frame() failed for " << m_path << " due to "
                                       << VxAVErrorText(received);
            return false;
        }
        if (frame->nb_samples <= 0)
            continue;
        shortenPaddedLastFrame(frame.get());
        m_queue.push_back(std::move(frame));
    }
}

void CVxFFmpegAudioReader::readAndDecodePackets()
{
    CVxAVPacket packet(av_packet_alloc());
    if (!packet)
        return;
    int failedPackets = 0;
    while (!m_draining) {
        const int read = av_read_frame(m_formatContext, packet.get());
        if (read < 0) {
            if (read != AVERROR_EOF)
                CVxMessageLogger().error()
                    << "Failed to read packet of media file " << m_path << ":" << VxAVErrorText(read);
            if (!(m_codecContext->codec->capabilities & AV_CODEC_CAP_DELAY))
                return;
            avcodec_send_packet(m_codecContext.get(), nullptr);
            m_draining = true;
            break;
        }
        if (packet->stream_index != m_stream->index) {
            av_packet_unref(packet.get());
            continue;
        }
        const bool decoded = decodePacket(packet.get());
        av_packet_unref(packet.get());
        if (!m_queue.empty())
            return;
        if (!decoded && ++failedPackets > kMaxFailedPackets)
            return;
    }
    decodePacket(nullptr);
}

bool CVxFFmpegAudioReader::seekStream(int streamIndex, std::int64_t time)
{
    if (streamIndex >= int(m_formatContext->nb_streams))
        return false;
    const AVStream* stream = streamIndex >= 0 ? m_formatContext->streams[streamIndex] : nullptr;
    const AVRational base = stream ? stream->time_base : kVxAVMicroseconds;
    if (base.num <= 0 || base.den <= 0)
        return false;
    // Rounded down, so that the demuxer does not start one tick after the time.
    std::int64_t ts = av_rescale_q_rnd(time, kVxAVMicroseconds, base, AV_ROUND_DOWN);

    std::int64_t duration = stream ? stream->duration : AV_NOPTS_VALUE;
    if (duration == AV_NOPTS_VALUE && m_formatContext->duration != AV_NOPTS_VALUE)
        duration
            = stream ? av_rescale_q(m_formatContext->duration, kVxAVMicroseconds, base) : m_formatContext->duration;
    if (duration != AV_NOPTS_VALUE) {
        // Half a second before the end, so that something is left to decode.
        const std::int64_t halfSecond = stream ? base.den / (std::int64_t(base.num) * 2) : 500000;
        const std::int64_t end = saturatedAdd(duration, av_rescale_q(m_startOffset, kVxAVMicroseconds, base));
        ts = std::min(ts, saturatedAdd(end, -halfSecond));
    }
    if (stream && m_firstPacketTime != VxNoStreamTime) {
        if (ts < m_firstPacketDuration)
            ts = m_firstPacketTime;
        ts = std::max(ts, m_firstPacketTime);
    } else {
        ts = std::max<std::int64_t>(ts, 0);
    }

    const int sought = av_seek_frame(m_formatContext, streamIndex, ts, AVSEEK_FLAG_BACKWARD);
    if (sought >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() failed for " << m_path << " due to " << VxAVErrorText(sought);
    const int again = av_seek_frame(m_formatContext, streamIndex, ts, 0);
    if (again >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() failed again without AVSEEK_FLAG_BACKWARD flag for " << m_path
                               << " due to " << VxAVErrorText(again);
    return false;
}

VxResult CVxFFmpegAudioReader::seek(std::int64_t time, int)
{
    if (!m_open)
        return VxResultNotOpen;
    resetDecoding();
    const std::int64_t target = std::max<std::int64_t>(0, saturatedAdd(time, m_startOffset));
    const std::int64_t seekTime = std::max<std::int64_t>(0, target - seekPreRoll());
    const bool matroska = std::strstr(m_formatContext->iformat->name, "matroska") != nullptr;
    const bool sought
        = matroska ? seekStream(-1, seekTime) : seekStream(m_stream->index, seekTime) || seekStream(-1, seekTime);
    if (!sought)
        return VxResultFailure;

    for (int round = 0; round < kMaxSeekRounds; ++round) {
        m_queue.clear();
        m_baseTime = VxNoStreamTime;
        readAndDecodePackets();
        if (m_queue.empty())
            return VxResultEndOfStream;
        const AVFrame& first = *m_queue.front();
        const std::int64_t stamp = first.pts != AV_NOPTS_VALUE ? first.pts : first.pkt_dts;
        m_baseTime = stamp != AV_NOPTS_VALUE ? av_rescale_q(stamp, m_stream->time_base, kVxAVMicroseconds) : target;
        if (target < saturatedAdd(m_baseTime, samplesToMicroseconds(first.nb_samples)))
            return VxResultSuccess;
    }
    CVxMessageLogger().error() << "Retry decode audio sample many times when start playback!";
    return VxResultSuccess;
}

VxResult CVxFFmpegAudioReader::readAudioSamples(IVxAudioSamples** out, int)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!m_open)
        return VxResultNotOpen;
    if (m_baseTime == VxNoStreamTime)
        m_baseTime = 0;
    if (m_queue.empty())
        readAndDecodePackets();
    if (m_queue.empty())
        return VxResultEndOfStream;
    const CVxAVFrame frame = std::move(m_queue.front());
    m_queue.pop_front();
    const std::int64_t time
        = std::max<std::int64_t>(0, saturatedAdd(m_baseTime, samplesToMicroseconds(m_delivered) - m_startOffset));
    m_delivered += frame->nb_samples;
    return VxCreateAudioSamplesFromAVFrame(frame.get(), frame->nb_samples, time, out);
}
