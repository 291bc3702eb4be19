#include "CVxFFmpegVideoReader_p.h"

#include "CVxFFmpegVideoReaderFactory.h"
#include "VxCreateVideoFrameFromAVFrame.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cstdlib>

// The reads of the interface: a frame at a time, seeking, and the next frame.

namespace {

constexpr int kWholeFrame = 0;

} // namespace

int CVxFFmpegVideoReader::firstField() const
{
    return m_currentFrame->top_field_first ? 2 : 3;
}

int CVxFFmpegVideoReader::secondField() const
{
    return m_currentFrame->top_field_first ? 3 : 2;
}

VxResult CVxFFmpegVideoReader::convertFrame(
    AVFrame* frame, std::int64_t time, int rotation, int field, IVxVideoFrame** out)
{
    if (frame->sample_aspect_ratio.num <= 0 || frame->sample_aspect_ratio.den <= 0) {
        const SVxRational ratio = m_fileInfo.videoStreamInfo.pixelAspectRatio;
        frame->sample_aspect_ratio = { ratio.num, ratio.den };
    }
    const int turns = (rotation + m_fileInfo.videoStreamInfo.displayRotation) % 4;
    const VxResult created
        = VxCreateVideoFrameFromAVFrame(frame, turns, m_decoderHasAlpha, m_convertHighBitDepth, field, out);
    if (created < 0)
        return created;
    (*out)->SetStreamTime(std::max<std::int64_t>(0, time - m_startOffset));
    return VxResultSuccess;
}

VxResult CVxFFmpegVideoReader::getVideoFrameAtTime(std::int64_t time, std::int64_t tolerance, const SVxVideoResolution&,
    int rotation, const SVxVideoReadRequest* request, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!m_open)
        return VxResultNotOpen;
    m_preloadTime = VxNoStreamTime;
    m_lagOffset = 0;
    const std::int64_t t = std::max<std::int64_t>(0, time + m_startOffset);
    const unsigned flags = request ? request->flags : 0;
    const bool fields = flags & SVxVideoReadRequest::FieldMode;

    if (m_currentFrame && m_currentTime != VxNoStreamTime) {
        std::int64_t candidate = m_currentTime;
        int field = kWholeFrame;
        if (fields && m_currentFrame->interlaced_frame) {
            // The second field is shown half a frame after the first.
            const std::int64_t secondFieldTime = m_currentTime + frameDurationAt(t) / 2;
            const bool second = std::llabs(t - secondFieldTime) <= tolerance;
            candidate = second ? secondFieldTime : m_currentTime;
            field = second ? secondField() : firstField();
        }
        if (std::llabs(t - candidate) <= tolerance)
            return convertFrame(m_currentFrame.get(), candidate, rotation, field, out);
    }

    const EDecodeResult decoded = decodeToWithDirection(t, tolerance, flags);
    if (decoded != EDecodeResult::Success || !m_currentFrame) {
        m_lastRequestTime = VxNoStreamTime;
        m_lastRequestFrameTime = VxNoStreamTime;
        return decoded == EDecodeResult::Interrupted ? VxResultInterrupted : VxResultFailure;
    }
    m_lastRequestTime = t;
    m_lastRequestFrameTime = m_currentTime;
    std::int64_t stamp = m_currentTime;
    int field = kWholeFrame;
    if (fields && m_currentFrame->interlaced_frame) {
        const std::int64_t secondFieldTime = m_currentTime + frameDurationAt(t) / 2;
        field = secondFieldTime < t ? secondField() : firstField();
        stamp = secondFieldTime < t ? secondFieldTime : m_currentTime;
    }
    const VxResult converted = convertFrame(m_currentFrame.get(), stamp, rotation, field, out);
    if ((flags & SVxVideoReadRequest::Reverse) && !m_intraOnly) {
        // The next reverse read asks the worker again.
        m_currentFrame.reset();
        m_currentTime = VxNoStreamTime;
        m_lastRequestTime = VxNoStreamTime;
        m_lastRequestFrameTime = VxNoStreamTime;
    }
    return converted;
}

VxResult CVxFFmpegVideoReader::seek(std::int64_t time, std::int64_t tolerance, int, unsigned flags)
{
    if (!m_open)
        return VxResultNotOpen;
    std::int64_t t = std::max<std::int64_t>(0, time + m_startOffset);
    if ((flags & SVxVideoReadRequest::Continuous) && m_currentTime != VxNoStreamTime && m_currentTime >= t
        && m_lagOffset == 0)
        return VxResultSuccess;
    if (m_preloadTime == VxNoStreamTime) {
        if (t == m_lastRequestTime && m_lastRequestFrameTime != VxNoStreamTime)
            t = m_lastRequestFrameTime;
    } else {
        if (m_preloadTime <= t && t <= m_currentTime)
            t = m_currentTime;
        m_preloadTime = VxNoStreamTime;
    }
    const EDecodeResult decoded = decodeToWithDirection(t, tolerance, flags);
    m_lastRequestTime = VxNoStreamTime;
    m_lastRequestFrameTime = VxNoStreamTime;
    if (decoded != EDecodeResult::Success)
        return decoded == EDecodeResult::Interrupted ? VxResultInterrupted : VxResultFailure;
    m_lagOffset = (flags & SVxVideoReadRequest::Continuous) ? m_currentTime - t + tolerance : 0;
    m_pendingFrame = true;
    m_secondFieldDone = false;
    return VxResultSuccess;
}

VxResult CVxFFmpegVideoReader::getNextVideoFrame(
    const SVxVideoResolution&, int rotation, const SVxVideoReadRequest* request, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!m_open)
        return VxResultNotOpen;
    const unsigned flags = request ? request->flags : 0;
    const bool fields = flags & SVxVideoReadRequest::FieldMode;
    if (!m_pendingFrame && m_currentFrame && !m_secondFieldDone && m_currentFrame->interlaced_frame && fields) {
        m_secondFieldDone = true;
        return convertFrame(
            m_currentFrame.get(), m_currentTime + frameDurationAt(m_currentTime) / 2, rotation, secondField(), out);
    }
    if (m_pendingFrame) {
        m_pendingFrame = false;
    } else {
        DecodeMode mode = (flags & SVxVideoReadRequest::KeyFramesOnly) && !m_intraOnly ? KeyFramesOnly : DecodeNormal;
        std::int64_t target = VxNoStreamTime;
        std::int64_t expected = VxNoStreamTime;
        if (m_lagOffset < 0) {
            // Playback lags: jump to the next key frame when decoding up to the expected time costs more.
            expected = m_currentTime - m_lagOffset;
            if (m_lastKeyFrameTime != VxNoStreamTime
                && double(expected - m_lastKeyFrameTime) > 1.5 * double(m_keyInterval) && m_lastKeyPacketTime < expected
                && !m_draining) {
                mode = ResumeAtKeyFrame;
                target = expected;
                m_lastKeyFrameTime = VxNoStreamTime;
                m_lastKeyPacketTime = VxNoStreamTime;
            }
        }
        const std::int64_t previous = m_currentTime;
        m_currentFrame.reset();
        m_lastRequestTime = VxNoStreamTime;
        m_lastRequestFrameTime = VxNoStreamTime;
        std::int64_t keyPacketTime = VxNoStreamTime;
        CVxAVFrame frame = decodeOneFrame(target, &mode, &keyPacketTime);
        if (!frame)
            return VxResultEndOfStream;
        const std::int64_t newTime = frameTimeOf(*frame, previous != VxNoStreamTime ? previous : 0);
        if (keyPacketTime != VxNoStreamTime)
            m_lastKeyPacketTime = toMicroseconds(keyPacketTime);
        if (isKeyFrame(*frame)) {
            m_lastKeyFrameTime = newTime;
            if (m_lagOffset < 0)
                m_lagOffset = newTime < expected ? newTime - expected : 0;
        }
        m_secondFieldDone = false;
        replaceCurrentFrame(std::move(frame), newTime);
    }
    if (!m_currentFrame)
        return VxResultEndOfStream;
    const int field = fields && m_currentFrame->interlaced_frame ? firstField() : kWholeFrame;
    const std::int64_t stamp = m_lagOffset < 0 ? m_currentTime - m_lagOffset : m_currentTime;
    return convertFrame(m_currentFrame.get(), stamp, rotation, field, out);
}
