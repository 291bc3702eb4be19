#include "CVxCafStreamReader_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

VxResult CVxCafStreamReader::readFrame(int index, CVxComPtr<IVxVideoFrame>* out)
{
    if (!out)
        return VxResultNullPointer;
    out->reset();
    if (!m_formatContext)
        return VxResultNotOpen;
    if (!m_decoder)
        return VxResultNotPossible;
    if (index < 0 || index >= frameCount())
        return VxResultInvalidArgument;
    const AVRational frameDuration { m_frameRate.den, m_frameRate.num };
    const std::int64_t target = av_rescale_q(index, frameDuration, m_stream->time_base);
    int found = windowFrameFor(target);
    if (found >= 0)
        return wrapFrame(*m_window[found].frame, out);
    if (!decodesForwardTo(target)) {
        if (const VxResult sought = seekTo(target); sought < 0)
            return sought;
    }
    for (;;) {
        CVxAVFrame frame(av_frame_alloc());
        if (!frame)
            return VxResultOutOfMemory;
        const VxResult decoded = decodeNextFrame(frame.get());
        if (decoded == VxResultDecoderEndOfStream) {
            const int newest = m_window[1].frame ? 1 : 0;
            if (!m_window[newest].frame)
                return decoded;
            return wrapFrame(*m_window[newest].frame, out);
        }
        if (decoded < 0)
            return decoded;
        pushIntoWindow(std::move(frame));
        found = windowFrameFor(target);
        if (found >= 0)
            return wrapFrame(*m_window[found].frame, out);
    }
}

int CVxCafStreamReader::windowFrameFor(std::int64_t target) const
{
    const SWindowFrame& first = m_window[0];
    const SWindowFrame& second = m_window[1];
    if (first.frame && target == first.timestamp)
        return 0;
    if (first.frame && second.frame && first.timestamp < target && target < second.timestamp)
        return 0;
    if (second.frame && target == second.timestamp)
        return 1;
    return -1;
}

bool CVxCafStreamReader::decodesForwardTo(std::int64_t target) const
{
    if (m_keyFrameInterval <= 1 || !m_window[0].frame)
        return false;
    const std::int64_t newest = m_window[1].frame ? m_window[1].timestamp : m_window[0].timestamp;
    // Compared as a difference that cannot overflow: newest may be far from target either way.
    return target >= newest && std::uint64_t(target) - std::uint64_t(newest) <= std::uint64_t(m_forwardLimit);
}

VxResult CVxCafStreamReader::seekTo(std::int64_t target)
{
    const int sought = av_seek_frame(m_formatContext, m_stream->index, target, AVSEEK_FLAG_BACKWARD);
    if (sought < 0) {
        CVxMessageLogger().error() << "av_seek_frame() failed for " << m_path << " due to: " << VxAVErrorText(sought);
        return VxResultFailure;
    }
    av_packet_unref(m_packet.get());
    m_packetPending = false;
    avcodec_flush_buffers(m_decoder.get());
    m_endOfInput = false;
    for (SWindowFrame& slot : m_window)
        slot = {};
    return VxResultSuccess;
}

void CVxCafStreamReader::pushIntoWindow(CVxAVFrame frame)
{
    const std::int64_t timestamp = frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->pkt_dts;
    if (!m_window[0].frame) {
        m_window[0] = { std::move(frame), timestamp };
        return;
    }
    if (m_window[1].frame)
        m_window[0] = std::move(m_window[1]);
    m_window[1] = { std::move(frame), timestamp };
}

bool CVxCafStreamReader::readPacket()
{
    for (;;) {
        const int read = av_read_frame(m_formatContext, m_packet.get());
        if (read < 0) {
            if (read != AVERROR_EOF)
                CVxMessageLogger().error()
                    << "av_read_frame() failed for" << m_path << "due to:" << VxAVErrorText(read);
            return false;
        }
        if (m_packet->stream_index == m_stream->index)
            return true;
        av_packet_unref(m_packet.get());
    }
}

VxResult CVxCafStreamReader::sendPendingPacket()
{
    const int sent = avcodec_send_packet(m_decoder.get(), m_packet.get());
    if (sent == AVERROR(EAGAIN)) {
        // The decoder has frames to give first; the packet waits for the next call.
        CVxMessageLogger().error("avcodec_send_packet() return AVERROR(EAGAIN)!");
        return VxResultSuccess;
    }
    m_packetPending = false;
    av_packet_unref(m_packet.get());
    if (sent == AVERROR_EOF) {
        CVxMessageLogger().error("avcodec_send_packet() return AVERROR_EOF!");
        return VxResultSuccess;
    }
    if (sent < 0) {
        CVxMessageLogger().error() << "avcodec_send_packet() failed for" << m_path << "due to:" << VxAVErrorText(sent);
        return VxResultFailure;
    }
    return VxResultSuccess;
}

VxResult CVxCafStreamReader::decodeNextFrame(AVFrame* out)
{
    for (;;) {
        if (!m_endOfInput && !m_packetPending) {
            m_packetPending = readPacket();
            if (!m_packetPending) {
                if (!(m_decoder->codec->capabilities & AV_CODEC_CAP_DELAY))
                    return VxResultDecoderEndOfStream;
                avcodec_send_packet(m_decoder.get(), nullptr);
                m_endOfInput = true;
            }
        }
        if (m_packetPending) {
            if (const VxResult sent = sendPendingPacket(); sent < 0)
                return sent;
        }
        const int received = avcodec_receive_frame(m_decoder.get(), out);
        if (received >= 0)
            return VxResultSuccess;
        if (received == AVERROR(EAGAIN)) {
            // A drained decoder that still wants input has nothing more to give.
            if (m_endOfInput)
                return VxResultDecoderEndOfStream;
            continue;
        }
        if (received == AVERROR_EOF) {
            if (m_endOfInput)
                return VxResultDecoderEndOfStream;
            CVxMessageLogger().error("avcodec_receive_frame() return AVERROR_EOF which not flushing!");
            return VxResultFailure;
        }
        if (received == AVERROR(EINVAL)) {
            CVxMessageLogger().error("avcodec_receive_frame() return AVERROR(EINVAL)!");
            return VxResultFailure;
        }
        if (received == AVERROR(ENOMEM))
            return VxResultOutOfMemory;
        CVxMessageLogger().error() << "avcodec_receive_frame() failed for" << m_path
                                   << "due to:" << VxAVErrorText(received);
        return VxResultFailure;
    }
}
