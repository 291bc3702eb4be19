/*
 * Brings the reader's current frame to a requested time in microseconds. decodeToWithDirection()
 * passes reverse requests to a worker and the rest to decodeTo(), which decodes on from the
 * current position or seeks to an earlier key frame, then calls decodeOneFrame() until the frame
 * is close enough. Demuxer position, decoder contents, m_draining and m_lastSentPacketPts belong
 * together: a seek that restarts decoding must also flush the decoder and clear m_draining. Packet
 * times and seek positions are in stream units and need converting before they are compared with
 * request times.
 */
#include "CVxFFmpegVideoReader_p.h"

#include "CVxDecodeFrameWorker_p.h"
#include "CVxElapsedTimer.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "VxAVErrorText_p.h"
#include "VxFFMpegStreams.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxSendPacketLogged_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdlib>

// Decoding: one frame at a time, demuxer seeks, and bringing the current frame to a target time.

namespace {

// A decoder that refuses this many packets in a row is given up.
constexpr int kMaxSendFailures = 80;
// Cued frames this far before a skippable cue are not decoded.
constexpr std::int64_t kCueSkipDistance = 50000;
// A packet this close to the wanted time counts as found.
constexpr std::int64_t kFoundDistance = 2000;
// Checked only after a frame has been decoded, so one slow frame can overrun it.
constexpr std::int64_t kTimeBoundMs = 300;
// Results of sendKeyFrameNotAfter(). Its caller gives up on a spent budget but answers the other
// two by searching further back.
constexpr VxResult kKeyFrameNotFound = static_cast<VxResult>(0x86666019u);
constexpr VxResult kReadFailure = static_cast<VxResult>(0x86666018u);
constexpr VxResult kSeekBudgetSpent = static_cast<VxResult>(0x8666601Au);
// A second-by-second search back through a transport stream with ten-second key frame intervals
// reads a few thousand packets; a file that makes a seek read far more is damaged.
constexpr std::int64_t kSeekPackets = 50000;
// 64 MiB, charged only with this stream's packets whose pts lies after the wanted time.
constexpr std::int64_t kSeekBytesPastTarget = std::int64_t(64) << 20;
// Key frames further apart than this are searched from the stream's start instead.
constexpr int kSearchBackSeconds = 120;

} // namespace

// Test for AV_NOPTS_VALUE before calling: it would be scaled like any number. With a time base of
// 1/90000, 180000 becomes 2000000.
std::int64_t CVxFFmpegVideoReader::toMicroseconds(std::int64_t ts) const
{
    return av_rescale_q(ts, m_stream->time_base, kVxAVMicroseconds);
}

// Rounds to the nearest unit, so short spans can shift: with a time base of 1/25, 100000
// microseconds are 2.5 units and become 3.
std::int64_t CVxFFmpegVideoReader::toStreamTime(std::int64_t microseconds) const
{
    return av_rescale_q(microseconds, kVxAVMicroseconds, m_stream->time_base);
}

// In stream units. The container's duration, kept in AV_TIME_BASE units, stands in for a missing
// stream duration; with neither, callers get VxNoStreamTime and must test for it before doing
// arithmetic.
std::int64_t CVxFFmpegVideoReader::streamDuration() const
{
    if (m_stream->duration != AV_NOPTS_VALUE)
        return m_stream->duration;
    if (m_formatContext->duration != AV_NOPTS_VALUE)
        return av_rescale_q(m_formatContext->duration, AV_TIME_BASE_Q, m_stream->time_base);
    return VxNoStreamTime;
}

// Subtracts two rounded frame starts instead of rounding one duration, so that consecutive
// durations add up without drift. At 30000/1001 frames per second, frames 0, 1 and 2 last 33367,
// 33366 and 33367 microseconds.
std::int64_t CVxFFmpegVideoReader::frameDurationAt(std::int64_t t) const
{
    const SVxRational rate = m_fileInfo.videoStreamInfo.frameRate;
    // A zero in either part would make the rescaling below meaningless; 40 ms is one frame at 25
    // per second.
    if (rate.den == 0 || rate.num == 0)
        return 40000;
    const AVRational frameTime { rate.den, rate.num };
    const std::int64_t n = av_rescale_q(t, kVxAVMicroseconds, frameTime);
    return av_rescale_q(n + 1, frameTime, kVxAVMicroseconds) - av_rescale_q(n, frameTime, kVxAVMicroseconds);
}

// decodeTo() passes its target as the fallback, so a frame without any timestamp counts as having
// arrived and ends the search.
std::int64_t CVxFFmpegVideoReader::frameTimeOf(const AVFrame& frame, std::int64_t fallback) const
{
    if (frame.pts != AV_NOPTS_VALUE)
        return toMicroseconds(frame.pts);
    if (frame.pkt_dts != AV_NOPTS_VALUE)
        return toMicroseconds(frame.pkt_dts);
    return fallback;
}

// Intra pictures count even when the decoder does not flag them as key frames, so a KeyFramesOnly
// request can stop at one.
bool CVxFFmpegVideoReader::isKeyFrame(const AVFrame& frame)
{
    return frame.key_frame || frame.pict_type == AV_PICTURE_TYPE_I;
}

// Decoders with this capability hold frames back and release the last ones only after a null
// packet.
bool CVxFFmpegVideoReader::decoderHasDelay() const
{
    return m_codecContext->codec->capabilities & AV_CODEC_CAP_DELAY;
}

// Leaves m_draining alone: code that seeks after the end was reached has to clear it too, or
// decodeOneFrame() would read no packets.
void CVxFFmpegVideoReader::flushDecoder()
{
    avcodec_flush_buffers(m_codecContext);
    m_lastSentPacketPts = VxNoStreamTime;
}

// The null packet tells the decoder that no more input follows, and m_draining makes
// decodeOneFrame() collect what is buffered instead of reading. Without delay nothing is held
// back, so the flag stays clear.
void CVxFFmpegVideoReader::drainOnReadFailure()
{
    if (!decoderHasDelay())
        return;
    avcodec_send_packet(m_codecContext, nullptr);
    m_draining = true;
}

// Returns false at the end of the file as well as on an error; the end is logged only on request.
bool CVxFFmpegVideoReader::readPacket(AVPacket* packet, bool logEndOfFile)
{
    const int read = av_read_frame(m_formatContext, packet);
    if (read >= 0)
        return true;
    if (read != AVERROR_EOF || logEndOfFile)
        CVxMessageLogger().error() << "av_read_frame() failed for " << m_path << " due to " << VxAVErrorText(read);
    return false;
}

// A non-reference H.264 slice in length-prefixed form: nal_ref_idc 0, type 1.
bool CVxFFmpegVideoReader::isNonReferenceSlice(const AVPacket& packet) const
{
    // Four length bytes and the NAL header byte are read below.
    if (packet.size < 5)
        return false;
    const std::uint8_t* d = packet.data;
    const std::uint32_t length
        = std::uint32_t(d[0]) << 24 | std::uint32_t(d[1]) << 16 | std::uint32_t(d[2]) << 8 | d[3];
    // Bytes 00 00 00 20 01 give length 32, type 1 and no reference bits, so the slice qualifies if
    // the packet has at least 32 bytes; with 41 as the fifth byte, a reference bit is set and it
    // does not. A start code 00 00 00 01 would read as length 1 and is refused.
    return length > 1 && length <= std::uint32_t(packet.size) && (d[4] & 0x1F) == 1 && (d[4] & 0x60) == 0;
}

// Returns true when the packet must not reach the decoder. The caller has to keep *mode between
// packets, because ResumeAtKeyFrame turns into DecodeNormal here once its key frame arrives.
bool CVxFFmpegVideoReader::dropPacket(
    const AVPacket& packet, std::int64_t packetTime, std::int64_t target, DecodeMode* mode)
{
    const bool key = packet.flags & AV_PKT_FLAG_KEY;
    const bool beforeTarget = target != VxNoStreamTime && packetTime < target;
    if (*mode == KeyFramesOnly && !key)
        return true;
    if (*mode == ResumeAtKeyFrame) {
        if (!key || beforeTarget)
            return true;
        // Frames still buffered from before the gap would otherwise come out ahead of the new key
        // frame.
        flushDecoder();
        *mode = DecodeNormal;
    }
    // No other picture is predicted from a non-reference slice, so leaving it out before the
    // target does not damage later frames.
    if (*mode == SkipNonReference && beforeTarget && !key && packet.size > 0 && isNonReferenceSlice(packet))
        return true;
    // With a skippable cue at 1000000, a key packet at 940000 is dropped, one at 960000 is kept,
    // and other packets are dropped until the cue is reached.
    if (!m_cues.empty() && m_cues.front().skippable && packetTime < m_cues.front().time
        && (m_cues.front().time - packetTime > kCueSkipDistance || !key))
        return true;
    // Cues that have been reached are retired, which relies on m_cues being in time order.
    while (!m_cues.empty() && m_cues.front().time <= packetTime)
        m_cues.pop_front();
    return false;
}

// A null frame comes with the reason in *result; a failed allocation is reported as
// AVERROR(ENOMEM), like one inside the decoder.
CVxAVFrame CVxFFmpegVideoReader::receiveFrame(int* result)
{
    CVxAVFrame frame(av_frame_alloc());
    *result = frame ? avcodec_receive_frame(m_codecContext, frame.get()) : AVERROR(ENOMEM);
    return *result >= 0 ? std::move(frame) : nullptr;
}

// Feeds packets to the decoder until it yields one frame. Null means the end, a fatal error or too
// many refused packets. *keyPacketTime receives the raw pts, in stream units, of the last timed
// key packet read, even if that packet was then dropped; it stays untouched if there was none.
// Once draining, calls only empty the decoder until a seek clears m_draining.
CVxAVFrame CVxFFmpegVideoReader::decodeOneFrame(std::int64_t target, DecodeMode* mode, std::int64_t* keyPacketTime)
{
    int sendFailures = 0;
    bool resumeTried = false;
    while (!m_draining) {
        CVxAVPacket packet(av_packet_alloc());
        if (!packet)
            return nullptr;
        const int read = av_read_frame(m_formatContext, packet.get());
        if (read < 0) {
            if (read != AVERROR_EOF) {
                CVxMessageLogger().error()
                    << "av_read_frame() failed for " << m_path << " due to " << VxAVErrorText(read);
            } else if (*mode == ResumeAtKeyFrame && !resumeTried) {
                // The key frame to resume at lies beyond the end: go back to where decoding was.
                resumeTried = true;
                // Going back needs the time of a packet already sent. On success the mode becomes
                // normal, so packets short of the target are decoded rather than dropped again.
                if (m_lastSentPacketPts != VxNoStreamTime
                    && seekAndSendKeyFrame(target, toMicroseconds(m_lastSentPacketPts), AVSEEK_FLAG_BACKWARD)) {
                    *mode = DecodeNormal;
                    continue;
                }
            }
            // Read errors are treated like the end of the file here: frames already in the decoder
            // are still delivered.
            drainOnReadFailure();
            break;
        }
        if (packet->stream_index != m_stream->index)
            continue;
        // A packet without pts takes the target as its time, so it never counts as lying before
        // the target.
        const std::int64_t packetTime = packet->pts != AV_NOPTS_VALUE ? toMicroseconds(packet->pts) : target;
        if (keyPacketTime && (packet->flags & AV_PKT_FLAG_KEY) && packet->pts != AV_NOPTS_VALUE)
            *keyPacketTime = packet->pts;
        if (dropPacket(*packet, packetTime, target, mode))
            continue;
        // Must follow dropPacket(), whose flush clears this value.
        m_lastSentPacketPts = packet->pts == AV_NOPTS_VALUE ? VxNoStreamTime : packet->pts;
        if (!VxSendPacketLogged(m_codecContext, packet.get(), m_path)) {
            // Only refusals in a row count, since an accepted packet resets the counter.
            if (++sendFailures >= kMaxSendFailures)
                return nullptr;
            continue;
        }
        sendFailures = 0;
        int received = 0;
        if (CVxAVFrame frame = receiveFrame(&received))
            return frame;
        if (received == AVERROR(ENOMEM))
            return nullptr;
        // The decoder needs more input before it can give a frame, which is normal while it fills
        // up.
        if (received == AVERROR(EAGAIN))
            continue;
        if (received == AVERROR_EOF) {
            CVxMessageLogger().error() << "Encounter AVERROR(AVERROR_EOF) for " << m_path;
            continue;
        }
        if (received == AVERROR(EINVAL)) {
            CVxMessageLogger().error() << "Encounter AVERROR(EINVAL) for " << m_path;
            return nullptr;
        }
        // When the decoder reorders frames, an error on one packet is passed over and the next is
        // tried; otherwise it ends the call.
        if (m_codecContext->has_b_frames)
            continue;
        CVxMessageLogger().error() << "avcodec_receive_frame() failed for " << m_path << " due to "
                                   << VxAVErrorText(received);
        return nullptr;
    }
    // Reading failed on a decoder without delay, so there is nothing left to collect.
    if (!m_draining)
        return nullptr;
    int received = 0;
    if (CVxAVFrame frame = receiveFrame(&received))
        return frame;
    // AVERROR_EOF only says that the decoder is empty, the normal end of draining.
    if (received != AVERROR_EOF)
        CVxMessageLogger().error() << "avcodec_receive_frame() when draining failed for " << m_path << " due to "
                                   << VxAVErrorText(received);
    return nullptr;
}

// ts is in stream units, and negative values become 0. If the seek fails, it is repeated with the
// opposite direction flag, so success does not guarantee a position at or before ts.
bool CVxFFmpegVideoReader::seekStream(std::int64_t ts, int flags, bool flush)
{
    if (flush)
        flushDecoder();
    const int index = m_stream->index;
    const std::int64_t from = std::max<std::int64_t>(ts, 0);
    const int sought = av_seek_frame(m_formatContext, index, from, flags);
    if (sought >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() VX_FAILED for " << m_path << " due to " << VxAVErrorText(sought);
    const bool wasBackward = flags & AVSEEK_FLAG_BACKWARD;
    const int again = av_seek_frame(m_formatContext, index, from, flags ^ AVSEEK_FLAG_BACKWARD);
    if (again >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() VX_FAILED again " << (wasBackward ? "without" : "with")
                               << " AVSEEK_FLAG_BACKWARD flag for " << m_path << " due to " << VxAVErrorText(again);
    return false;
}

// Seeks to target, or to time if there is no target, then sends the first key packet at or after
// time to a flushed decoder.
bool CVxFFmpegVideoReader::seekAndSendKeyFrame(std::int64_t target, std::int64_t time, int flags)
{
    if (!seekStream(toStreamTime(target != VxNoStreamTime ? target : time), flags, false))
        return false;
    m_draining = false;
    for (;;) {
        CVxAVPacket packet(av_packet_alloc());
        if (!packet || !readPacket(packet.get(), false)) {
            drainOnReadFailure();
            return false;
        }
        if (packet->stream_index != m_stream->index)
            continue;
        const std::int64_t packetTime = packet->pts != AV_NOPTS_VALUE ? toMicroseconds(packet->pts) : time;
        if (!(packet->flags & AV_PKT_FLAG_KEY) || packetTime < time) {
            // decodeOneFrame() passes the time of the last packet sent, so a packet this close is
            // taken as the one the decoder already has, and decoding goes on without a flush. For
            // time 500000, a packet at 499000 qualifies.
            if (std::llabs(packetTime - time) <= kFoundDistance)
                return true;
            continue;
        }
        // This also clears m_lastSentPacketPts, which stays unset until decodeOneFrame() sends a
        // packet.
        flushDecoder();
        return VxSendPacketLogged(m_codecContext, packet.get(), m_path);
    }
}

// Reads on to the next key packet and sends it if its pts is not after ts, given in stream units.
// kKeyFrameNotFound means that this key packet was already too late and the caller must seek
// further back. The budget is the caller's and keeps shrinking over repeated calls.
VxResult CVxFFmpegVideoReader::sendKeyFrameNotAfter(std::int64_t ts, SSeekBudget* budget)
{
    int sendFailures = 0;
    for (;;) {
        if (budget->packets <= 0 || budget->bytesPastTarget <= 0)
            return kSeekBudgetSpent;
        --budget->packets;
        CVxAVPacket packet(av_packet_alloc());
        const int read = packet ? av_read_frame(m_formatContext, packet.get()) : AVERROR(ENOMEM);
        if (read == AVERROR_EOF)
            return VxResultEndOfStream;
        if (read < 0) {
            CVxMessageLogger().error() << "av_read_frame() failed for " << m_path << " due to " << VxAVErrorText(read);
            return kReadFailure;
        }
        if (packet->pts != AV_NOPTS_VALUE && packet->pts > ts && packet->stream_index == m_stream->index)
            budget->bytesPastTarget -= packet->size;
        if (packet->stream_index != m_stream->index || !(packet->flags & AV_PKT_FLAG_KEY))
            continue;
        if (packet->pts != AV_NOPTS_VALUE && packet->pts > ts)
            return kKeyFrameNotFound;
        const int sent = avcodec_send_packet(m_codecContext, packet.get());
        if (sent >= 0)
            return VxResultSuccess;
        CVxMessageLogger().error() << "avcodec_send_packet() failed for " << m_path << " due to "
                                   << VxAVErrorText(sent);
        // A refused key packet is skipped and the next one tried, as long as that one is not after
        // ts.
        if (++sendFailures >= kMaxSendFailures)
            return VxResultFailure;
    }
}

// Only positions the demuxer and flushes the decoder; unlike seekBeforeDecoding(), it keeps the
// current frame and the key frame times.
bool CVxFFmpegVideoReader::seekToKeyFrameBefore(std::int64_t t)
{
    std::int64_t ts = toStreamTime(t);
    const std::int64_t duration = streamDuration();
    const std::int64_t tenthSecond = toStreamTime(100000);
    if (duration != VxNoStreamTime)
        ts = std::min(ts, duration + toStreamTime(m_startOffset) - tenthSecond);
    flushDecoder();
    m_draining = false;
    const std::int64_t from = std::max<std::int64_t>(ts, 0);
    const int sought = av_seek_frame(m_formatContext, m_stream->index, from, AVSEEK_FLAG_BACKWARD);
    if (sought >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() failed for " << m_path << " due to " << VxAVErrorText(sought);
    const int again = av_seek_frame(m_formatContext, m_stream->index, from, 0);
    if (again >= 0)
        return true;
    CVxMessageLogger().error() << "av_seek_frame() failed again without AVSEEK_FLAG_BACKWARD flag for " << m_path
                               << " due to " << VxAVErrorText(again);
    return false;
}

// Uses the demuxer's index, without reading packets. With a time base of 1/24, key frames at 0 and
// 48 give 2000000, and so do -2 and 46, because a negative first time is subtracted. Fewer than
// two indexed key frames give VxNoStreamTime.
std::int64_t CVxFFmpegVideoReader::firstGopDuration() const
{
    const int entries = avformat_index_get_entries_count(m_stream);
    std::int64_t first = VxNoStreamTime;
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(m_stream, i);
        if (!(entry->flags & AVINDEX_KEYFRAME))
            continue;
        if (first == VxNoStreamTime) {
            first = entry->timestamp;
            continue;
        }
        return toMicroseconds(first < 0 ? entry->timestamp - first : entry->timestamp);
    }
    return VxNoStreamTime;
}

// Frame and time must change together, since decodeTo() takes a set m_currentTime as proof that
// there is a frame.
void CVxFFmpegVideoReader::replaceCurrentFrame(CVxAVFrame frame, std::int64_t time)
{
    m_currentFrame = std::move(frame);
    m_currentTime = time;
}

bool CVxFFmpegVideoReader::interruptRequested() const
{
    CVxInterruptionRefObject* interrupt = m_factory->interrupt();
    return interrupt && interrupt->isInterruptionRequested();
}

// Seeks so that decoding reaches t from the key frame before it. MPEG-TS and FLV seeks land
// imprecisely, so their key frame is searched backward a second at a time.
bool CVxFFmpegVideoReader::seekBeforeDecoding(std::int64_t t)
{
    // Everything tied to the old position is forgotten first, so a failed seek cannot leave an old
    // picture behind as the answer.
    m_draining = false;
    m_lastSentPacketPts = VxNoStreamTime;
    m_lastKeyFrameTime = VxNoStreamTime;
    m_lastKeyPacketTime = VxNoStreamTime;
    m_currentFrame.reset();
    m_currentTime = VxNoStreamTime;
    std::int64_t ts = toStreamTime(t);
    const std::int64_t halfSecond = toStreamTime(500000);
    if (!isMpegTsOrFlv(*m_formatContext)) {
        const std::int64_t duration = streamDuration();
        // Starts at least half a second before the end: in a 10 s stream without offset, 9.8 s
        // seeks to 9.5 s and decoding covers the rest. Intra-only streams need no such run-up.
        if (!m_intraOnly && duration != VxNoStreamTime)
            ts = std::min(ts, duration + toStreamTime(m_startOffset) - halfSecond);
        return seekStream(ts, AVSEEK_FLAG_BACKWARD, true);
    }
    const std::int64_t oneSecond = toStreamTime(1000000);
    const std::int64_t start = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
    const std::int64_t lowest = start - halfSecond;
    // One budget serves all steps of the search, so a damaged file cannot use up a fresh one at
    // each step.
    SSeekBudget budget { kSeekPackets, kSeekBytesPastTarget };
    // For 200 s in a stream starting at 0, the search stops at 79.5 s; for 5 s it goes down to
    // -0.5 s, which seekStream() turns into 0.
    const std::int64_t furthest = std::max(lowest, ts - halfSecond - kSearchBackSeconds * oneSecond);
    for (std::int64_t s = std::max(ts - halfSecond, lowest);; s -= oneSecond) {
        if (!seekStream(s, AVSEEK_FLAG_BACKWARD, true))
            return false;
        // On success the key packet is already in the decoder, and the next read continues right
        // behind it.
        const VxResult sent = sendKeyFrameNotAfter(ts, &budget);
        if (sent == VxResultSuccess)
            return true;
        if (sent == kSeekBudgetSpent) {
            CVxMessageLogger().error() << "The seek in " << m_path << " read too much without finding a key frame";
            return false;
        }
        if (s <= furthest) {
            CVxMessageLogger().warning("Failed to find backward key frame!");
            // The search read the first key frame without sending it, or key frames lie further
            // apart than it looks: decoding starts over at the stream's beginning.
            return seekStream(lowest, AVSEEK_FLAG_BACKWARD, true);
        }
    }
}

// Success means that there is a current frame, not that it lies at t: continuous, time-bounded and
// end-of-file reads can stop earlier.
CVxFFmpegVideoReader::EDecodeResult CVxFFmpegVideoReader::decodeTo(
    std::int64_t t, std::int64_t tolerance, unsigned flags, bool useInterrupt)
{
    const bool keyOnly = (flags & SVxVideoReadRequest::KeyFramesOnly) || m_intraOnly;
    // Less than one key interval ahead, decoding on replaces a seek. With the current frame at 10
    // s and an interval of 2 s, 11.5 s is near and 12 s is not.
    const bool near = !m_intraOnly && m_currentFrame && m_currentTime <= t && t < m_currentTime + m_keyInterval;
    bool forward = near && !keyOnly;
    const bool stopAfterOne = (flags & SVxVideoReadRequest::Continuous) && !keyOnly;
    DecodeMode mode = DecodeNormal;
    bool jumpToKeyFrame = false;
    // Continuous reads return one frame per call and may lag, so they go on without a seek for up
    // to four key intervals.
    if (stopAfterOne && !m_draining && m_currentTime != VxNoStreamTime && m_currentTime <= t
        && t < m_currentTime + 4 * m_keyInterval) {
        forward = true;
        // Far behind the last key frame: the next one is nearer than decoding every frame up to t.
        if (m_lastKeyFrameTime != VxNoStreamTime && double(t - m_lastKeyFrameTime) > 1.5 * double(m_keyInterval)) {
            // Clearing both times keeps later calls from jumping again until a new key frame has
            // been decoded. With an interval of 2 s and the last key frame at 10 s, the jump comes
            // once t is past 13 s.
            m_lastKeyFrameTime = VxNoStreamTime;
            m_lastKeyPacketTime = VxNoStreamTime;
            mode = ResumeAtKeyFrame;
            jumpToKeyFrame = true;
        }
    }
    // Cues left from an earlier read would make dropPacket() discard packets needed now.
    m_cues.clear();
    if (!jumpToKeyFrame && !forward && !seekBeforeDecoding(t))
        return EDecodeResult::Failure;

    CVxElapsedTimer timer;
    timer.start();
    for (;;) {
        if (useInterrupt && interruptRequested()) {
            // interruptRequested() returned true, so interrupt() is not null here.
            m_factory->interrupt()->markHit();
            return EDecodeResult::Interrupted;
        }
        // Tested before decoding, so a frame already close enough costs no read: with t at 1000000
        // and a tolerance of 20000, one at 985000 will do. Key-only requests must still find their
        // key frame.
        if (!keyOnly && m_currentFrame && t <= m_currentTime + tolerance)
            return EDecodeResult::Success;
        std::int64_t keyPacketTime = VxNoStreamTime;
        CVxAVFrame frame = decodeOneFrame(t, &mode, forward ? nullptr : &keyPacketTime);
        if (!frame && useInterrupt && interruptRequested()) {
            // The stop cut a web read short: the frame at hand is not the one asked for, and the
            // next read starts afresh from a seek.
            m_currentFrame.reset();
            m_currentTime = VxNoStreamTime;
            m_factory->interrupt()->markHit();
            return EDecodeResult::Interrupted;
        }
        // Past the end, the last frame decoded is the answer. After a seek that yielded no frame
        // m_currentTime is unset, and the call fails.
        if (!frame)
            return m_currentTime != VxNoStreamTime ? EDecodeResult::Success : EDecodeResult::Failure;
        const bool key = isKeyFrame(*frame);
        const std::int64_t time = frameTimeOf(*frame, t);
        replaceCurrentFrame(std::move(frame), time);
        if (keyPacketTime != VxNoStreamTime)
            m_lastKeyPacketTime = toMicroseconds(keyPacketTime);
        if (key)
            m_lastKeyFrameTime = m_currentTime;
        if ((keyOnly && key) || stopAfterOne)
            return EDecodeResult::Success;
        // Comes after the frame was stored, so a request that runs out of time still has a picture
        // to show.
        if ((flags & SVxVideoReadRequest::TimeBounded) && timer.elapsed() > kTimeBoundMs)
            return EDecodeResult::Success;
    }
}

CVxFFmpegVideoReader::EDecodeResult CVxFFmpegVideoReader::decodeToWithDirection(
    std::int64_t t, std::int64_t tolerance, unsigned flags)
{
    if (!(flags & SVxVideoReadRequest::Reverse) || m_intraOnly) {
        // The worker is built on this same reader, so it is reset before decodeTo() uses the
        // demuxer and decoder.
        resetWorker();
        return decodeTo(t, tolerance, flags, true);
    }
    // Thread and worker are created at the first reverse request and reused by later ones.
    if (!m_worker) {
        m_workerThread = std::make_unique<CVxThread>();
        m_workerThread->setObjectName(CVxString::fromUtf8("Backward decode worker"));
        m_worker = std::make_unique<CVxDecodeFrameWorker>(this);
        m_worker->moveToThread(m_workerThread.get());
        m_workerThread->start(CVxThread::TimeCriticalPriority);
    }
    // Of the request, only the time and tolerance go to the worker. Without a frame the call fails
    // and the current frame stays as it was.
    SVxDecodedFrame decoded = m_worker->getFrame(t, tolerance);
    if (!decoded.frame)
        return EDecodeResult::Failure;
    replaceCurrentFrame(std::move(decoded.frame), decoded.time);
    return EDecodeResult::Success;
}
