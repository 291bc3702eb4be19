#include "CVxCafAnimationReader_p.h"

namespace {

// The smallest multiple of interval at or above index.
int nextKeyFrameIndex(int index, int interval)
{
    return (index + interval - 1) / interval * interval;
}

// Seeks over more key frames than this show frames lagging behind.
constexpr int kLeastLaggingKeyFrameInterval = 6;

} // namespace

bool CVxCafAnimationReader::currentFrameWithin(std::int64_t time, std::int64_t tolerance) const
{
    if (!m_currentFrame || tolerance < 0)
        return false;
    // The distance of two 64-bit times needs the unsigned range.
    const std::uint64_t distance = time >= m_currentTime ? std::uint64_t(time) - std::uint64_t(m_currentTime)
                                                         : std::uint64_t(m_currentTime) - std::uint64_t(time);
    return distance <= std::uint64_t(tolerance);
}

VxResult CVxCafAnimationReader::getVideoFrameAtTime(std::int64_t time, std::int64_t tolerance,
    const SVxVideoResolution&, int, const SVxVideoReadRequest*, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!m_open)
        return VxResultNotOpen;
    m_lag = 0;
    if (currentFrameWithin(time, tolerance)) {
        handOutCurrent(out);
        return VxResultSuccess;
    }
    const std::int64_t number = frameNumberAt(time);
    const int index = frameIndexAt(time);
    if (index < 0)
        return VxResultEndOfStream;
    const VxResult shown = showFrame(index, timeOfFrameNumber(number));
    if (shown < 0)
        return shown;
    m_nextFrameNumber = number + 1;
    handOutCurrent(out);
    return VxResultSuccess;
}

VxResult CVxCafAnimationReader::seek(std::int64_t time, std::int64_t tolerance, int, unsigned flags)
{
    if (!m_open)
        return VxResultNotOpen;
    if (currentFrameWithin(time, tolerance)) {
        m_deliverCurrent = true;
        return VxResultSuccess;
    }
    const bool continuous = flags & SVxVideoReadRequest::Continuous;
    // Continuous playback that asks again for a time already shown keeps going.
    if (continuous && m_currentTime != VxNoStreamTime && m_file->imageFormat() == VxCafImageFormatMp4
        && m_currentTime >= time && m_lag == 0)
        return VxResultSuccess;
    const int interval = m_file->keyFrameInterval();
    std::int64_t number = frameNumberAt(time);
    int index = frameIndexAt(time);
    if (index < 0)
        return VxResultEndOfStream;
    m_lag = 0;
    if (continuous && interval >= kLeastLaggingKeyFrameInterval) {
        const int nextKey = nextKeyFrameIndex(index, interval);
        if (nextKey - index > interval / 4) {
            // Decoding from the key frame before is cheap; the frames shown lag behind until the
            // next key frame is near.
            const int previousKey = index - index % interval;
            const bool currentOnTheWay = m_currentFrame && m_currentIndex >= previousKey && m_currentIndex < index;
            const int start = currentOnTheWay ? m_currentIndex : previousKey;
            m_lag = start - index;
            index = start;
        } else if (index < nextKey) {
            number += nextKey - index;
            index = frameIndexAt(timeOfFrameNumber(number));
            if (index < 0)
                return VxResultEndOfStream;
        }
    }
    const VxResult shown = showFrame(index, timeOfFrameNumber(number));
    m_nextFrameNumber = number + 1;
    m_deliverCurrent = true;
    return shown;
}

VxResult CVxCafAnimationReader::getNextVideoFrame(
    const SVxVideoResolution&, int, const SVxVideoReadRequest*, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!m_open)
        return VxResultNotOpen;
    if (m_deliverCurrent) {
        m_deliverCurrent = false;
        handOutCurrent(out);
        return VxResultSuccess;
    }
    std::int64_t time = timeOfFrameNumber(m_nextFrameNumber);
    int index = frameIndexAt(time);
    if (index < 0)
        return VxResultEndOfStream;
    if (m_lag != 0) {
        const int interval = m_file->keyFrameInterval();
        const int nextKey = interval < kLeastLaggingKeyFrameInterval ? index : nextKeyFrameIndex(index, interval);
        if (nextKey - index > interval / 4) {
            // A repeat section may restart within the lag; frames before the first do not exist.
            index = std::max(index + int(m_lag), 0);
        } else {
            // Catching up jumps to the key frame in time as well, so that no earlier frame follows.
            m_lag = 0;
            m_nextFrameNumber += nextKey - index;
            time = timeOfFrameNumber(m_nextFrameNumber);
            index = frameIndexAt(time);
            if (index < 0)
                return VxResultEndOfStream;
        }
    }
    const VxResult shown = showFrame(index, time);
    ++m_nextFrameNumber;
    if (shown < 0)
        return shown;
    handOutCurrent(out);
    return VxResultSuccess;
}
