#include "IVxCafFile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMicrosecondsPerSecond = 1000000.0;
// Added before rounding down, so that a time a hair before a frame's start shows that frame. It is
// a single-precision constant, also where the rest of the sum is double.
constexpr double kFrameRounding = double(0.005f);

// The time in milliseconds folded into the loop range by the play mode and the repeat count.
float foldIntoLoop(float milliseconds, std::int32_t playMode, const SVxCafLoopRange& range)
{
    const float start = range.startMilliseconds;
    const float length = range.endMilliseconds - start;
    if (milliseconds <= start)
        return milliseconds;
    const float intoRange = milliseconds - start;
    const float laps = std::floor(intoRange / length);
    const float repeats = range.repeatCount;
    const float within = std::fmod(intoRange, length);
    if (playMode == VxCafPlayLoop) {
        if (repeats <= 0 || laps < repeats)
            return start + within;
        return intoRange - repeats * length + range.endMilliseconds;
    }
    const float bounced = std::fmod(laps, 2.0f) != 0 ? length - within : within;
    if (repeats <= 0 || 2 * repeats > laps)
        return start + bounced;
    return intoRange - 2 * repeats * length + start;
}

} // namespace

std::optional<std::uint32_t> CafFrameIndexAtTime(const SVxRational& frameRate, std::uint32_t frameCount,
    std::int64_t microseconds, std::int32_t playMode, const std::optional<SVxCafLoopRange>& loopRange)
{
    if (microseconds < 1)
        return 0u;
    if (frameCount == 0 || frameRate.num <= 0 || frameRate.den <= 0)
        return std::nullopt;
    const double fps = double(frameRate.num) / double(frameRate.den);
    // An empty range folds nothing.
    const bool folds = loopRange && (playMode == VxCafPlayLoop || playMode == VxCafPlayPingPong)
        && loopRange->endMilliseconds > loopRange->startMilliseconds;
    if (folds) {
        const float milliseconds = foldIntoLoop(float(double(microseconds) / 1000.0), playMode, *loopRange);
        const float frame = std::floor(milliseconds / (1000.0f / float(fps)) + float(kFrameRounding));
        return std::uint32_t(std::clamp(frame, 0.0f, float(frameCount - 1)));
    }
    const double frame = std::floor(double(microseconds) / (kMicrosecondsPerSecond / fps) + kFrameRounding);
    if (frame < double(frameCount))
        return std::uint32_t(frame);
    const std::uint64_t index = std::uint64_t(frame);
    switch (playMode) {
    case VxCafPlayLoop:
        return std::uint32_t(index % frameCount);
    case VxCafPlayPingPong: {
        const std::uint64_t bounce = index % (2ull * frameCount);
        return std::uint32_t(bounce >= frameCount ? 2ull * frameCount - bounce - 1 : bounce);
    }
    case VxCafPlayHoldLast:
        return frameCount - 1;
    default:
        return std::nullopt;
    }
}
