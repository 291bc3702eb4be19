#include "CVxWebVideoReader_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxFFMpegStreams.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxSendPacketLogged_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

// Positioning the decoder on a time and reading frames from the current slice.

namespace {

constexpr int kMaxWebSendFailures = 80;

std::int64_t startTicksOf(const AVStream& stream)
{
    return stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
}

} // namespace

VxResult CVxWebVideoReader::decodeToTime(
    std::int64_t time, std::int64_t tolerance, bool interruptible, bool prefetch, unsigned flags)
{
    const VxResult opened = m_context.openSliceAt(time, interruptible, prefetch);
    if (opened < 0)
        return opened;
    if (!m_context.stream())
        return VxResultInvalidMedia;
    const bool seekNeeded = !m_currentFrame || m_frameSlice != m_context.currentIndex() || time < m_frameTime
        || time >= m_frameTime + m_forwardWindow;
    if (seekNeeded) {
        const VxResult sought = seekSliceTo(time);
        if (sought != VxResultSuccess)
            return sought;
    }
    while (!m_currentFrame || m_frameTime + tolerance < time) {
        CVxAVFrame frame = readNextFrame();
        if (!frame) {
            if (m_frameTime == VxNoStreamTime)
                return VxResultFailure;
            break;
        }
        const bool key = frame->pict_type == AV_PICTURE_TYPE_I;
        const std::int64_t frameTime = assetTimeOf(*frame, time);
        replaceCurrentFrame(std::move(frame), frameTime);
        if ((flags & SVxVideoReadRequest::KeyFramesOnly) && key)
            break;
    }
    return VxResultSuccess;
}

VxResult CVxWebVideoReader::seekSliceTo(std::int64_t time)
{
    m_currentFrame.reset();
    m_frameSlice = -1;
    m_frameTime = VxNoStreamTime;
    const AVStream& stream = *m_context.stream();
    const std::int64_t target
        = av_rescale_q(time - m_context.sliceStart(), kVxAVMicroseconds, stream.time_base) + startTicksOf(stream);
    if (isMpegTsOrFlv(*m_context.demuxer()))
        return seekWithoutIndex(target);
    avcodec_flush_buffers(m_context.decoder());
    m_context.draining = false;
    std::int64_t ts = target;
    const std::int64_t duration = m_context.streamDuration(stream.index);
    if (duration != VxNoStreamTime) {
        const std::int64_t halfSecond = av_rescale_q(500000, kVxAVMicroseconds, stream.time_base);
        ts = std::min(ts, duration + startTicksOf(stream) - halfSecond);
    }
    return seekStream(std::max<std::int64_t>(ts, 0)) ? VxResultSuccess : VxResultFailure;
}

// Demuxers without an index land imprecisely: the key frame before the target is searched a second
// at a time, from half a second before it.
VxResult CVxWebVideoReader::seekWithoutIndex(std::int64_t target)
{
    const AVStream& stream = *m_context.stream();
    const std::int64_t second = av_rescale_q(1000000, kVxAVMicroseconds, stream.time_base);
    const std::int64_t half = second / 2;
    const std::int64_t lowest = startTicksOf(stream) - half;
    for (std::int64_t t = std::max(target - half, lowest);; t -= second) {
        avcodec_flush_buffers(m_context.decoder());
        m_context.draining = false;
        if (!seekStream(t))
            return VxResultFailure;
        if (sendFirstKeyPacket(target) == VxResultSuccess)
            return VxResultSuccess;
        if (t <= lowest) {
            CVxMessageLogger().warning("Failed to find backward key frame!");
            return VxResultSuccess;
        }
    }
}

bool CVxWebVideoReader::seekStream(std::int64_t ts)
{
    AVFormatContext* demuxer = m_context.demuxer();
    const int index = m_context.stream()->index;
    const int sought = av_seek_frame(demuxer, index, ts, AVSEEK_FLAG_BACKWARD);
    if (sought >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() failed for " << m_context.slicePath()
                               << " due to: " << VxAVErrorText(sought);
    const int again = av_seek_frame(demuxer, index, ts, 0);
    if (again >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() failed again without AVSEEK_FLAG_BACKWARD flag for "
                               << m_context.slicePath() << " due to: " << VxAVErrorText(again);
    return false;
}

VxResult CVxWebVideoReader::sendFirstKeyPacket(std::int64_t target)
{
    CVxAVPacket packet(av_packet_alloc());
    if (!packet)
        return VxResultOutOfMemory;
    int sendFailures = 0;
    for (;;) {
        const int read = av_read_frame(m_context.demuxer(), packet.get());
        if (read == AVERROR_EOF)
            return VxResultEndOfStream;
        if (read < 0) {
            CVxMessageLogger().error() << "av_read_frame() failed for " << m_context.slicePath() << " due to "
                                       << VxAVErrorText(read);
            return VxResultReadError;
        }
        const bool ours = packet->stream_index == m_context.stream()->index && (packet->flags & AV_PKT_FLAG_KEY);
        if (!ours) {
            av_packet_unref(packet.get());
            continue;
        }
        if (packet->pts != AV_NOPTS_VALUE && packet->pts > target)
            return VxResultKeyFrameTooLate;
        const bool sent = VxSendPacketLogged(m_context.decoder(), packet.get(), m_context.slicePath());
        av_packet_unref(packet.get());
        if (sent)
            return VxResultSuccess;
        if (++sendFailures >= kMaxWebSendFailures)
            return VxResultFailure;
    }
}

CVxAVFrame CVxWebVideoReader::readNextFrame()
{
    AVCodecContext* decoder = m_context.decoder();
    if (!decoder || !m_context.stream())
        return nullptr;
    CVxAVPacket packet(av_packet_alloc());
    CVxAVFrame frame(av_frame_alloc());
    if (!packet || !frame)
        return nullptr;
    const CVxString& path = m_context.slicePath();
    int sendFailures = 0;
    while (!m_context.draining) {
        if (!m_context.readStreamPacket(packet.get(), "av_read_frame() failed for ", " due to ")) {
            if (!m_context.draining)
                return nullptr;
            break;
        }
        const bool sent = VxSendPacketLogged(decoder, packet.get(), path);
        av_packet_unref(packet.get());
        if (!sent) {
            if (++sendFailures >= kMaxWebSendFailures)
                return nullptr;
            continue;
        }
        sendFailures = 0;
        const int received = avcodec_receive_frame(decoder, frame.get());
        if (received >= 0)
            return frame;
        if (received == AVERROR(EAGAIN))
            continue;
        if (received == AVERROR_EOF) {
            CVxMessageLogger().error() << "Encounter AVERROR_EOF for " << path;
            continue;
        }
        if (received == AVERROR(EINVAL)) {
            CVxMessageLogger().error() << "Encounter AVERROR(EINVAL) for " << path;
            return nullptr;
        }
        CVxMessageLogger().error() << "avcodec_receive_frame() failed for " << path << " due to "
                                   << VxAVErrorText(received);
        if (decoder->has_b_frames == 0)
            return nullptr;
    }
    return drainFrame();
}

CVxAVFrame CVxWebVideoReader::drainFrame()
{
    CVxAVFrame frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    const int received = avcodec_receive_frame(m_context.decoder(), frame.get());
    if (received >= 0)
        return frame;
    if (received != AVERROR_EOF)
        CVxMessageLogger().error() << "avcodec_receive_frame() when draining failed for " << m_context.slicePath()
                                   << " due to " << VxAVErrorText(received);
    return nullptr;
}
