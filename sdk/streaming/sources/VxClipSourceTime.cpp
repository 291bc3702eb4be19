/*
 * Maps a moment on the timeline to the moment to read in a clip's source, then turns that into a
 * search window for the frame on show. The clip's own map runs first and its wrap mode bounds the
 * result. Both functions keep no state.
 */
#include "VxClipSourceTime_p.h"

#include "CVxEngineClip.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxRescaleTime.h"

#include <algorithm>

namespace {

enum EClipTimeMode : std::int32_t { ClampToSource = 0, HoldFirstFrame = 1, Loop = 2, Unclamped = 3 };

constexpr std::int32_t kImageClip = 1;
constexpr std::int32_t kNestedTimelineClip = 3;
// How far before its end a held first frame of a video may lie.
constexpr std::int64_t kHeldFrameMargin = 10;

std::int64_t mappedTime(const CVxEngineClip& clip, std::int64_t t)
{
    return std::max<std::int64_t>(0, clip.timelineToSourceTime(t));
}

std::int64_t clampedToSource(std::int64_t s, std::int64_t duration)
{
    // Times run from 0 to duration - 1: with a duration of 1000, 1000 becomes 999.
    return duration > 0 ? std::min(s, duration - 1) : s;
}

} // namespace

std::int64_t VxClipSourceTime(const CVxEngineClip& clip, std::int64_t t, std::int64_t duration)
{
    if (clip.mediaKind == kImageClip)
        return 0;
    const bool nested = clip.mediaKind == kNestedTimelineClip;
    switch (clip.wrapMode) {
    case HoldFirstFrame: {
        // Maps the clip's start instead of t, so the result is the same all through the clip.
        const std::int64_t first = mappedTime(clip, clip.sequenceIn);
        if (nested || duration <= 0)
            return clampedToSource(first, duration);
        return std::min(first, duration - kHeldFrameMargin);
    }
    case Loop: {
        const std::int64_t s = mappedTime(clip, t);
        // With a duration of 5000000, 12000000 gives 2000000.
        return duration > 0 ? s % duration : s;
    }
    case Unclamped:
        return mappedTime(clip, t);
    default:
        return clampedToSource(mappedTime(clip, t), duration);
    }
}

SVxShownFrameSearch VxShownFrameSearch(std::int64_t sourceTime, const SVxRational& frameRate)
{
    if (frameRate.num <= 0 || frameRate.den <= 0)
        return { sourceTime, 0 };
    const std::int64_t frame = VxRescaleTime(1, { frameRate.den, frameRate.num }, kVxMicroseconds);
    const std::int64_t tolerance = std::max<std::int64_t>(frame - 1, 0) / 2;
    // At 25 frames a second a frame is 40000 and the tolerance 19999, so source time 100000 gives
    // 81000 and a window from 61001 to 100999, which holds the frame starting at 80000. The lower
    // bound keeps windowStart from going below 0.
    return { std::max(sourceTime + kVxShownFrameSlack - tolerance, tolerance), tolerance };
}
