#pragma once

#include "SVxRational.h"

#include <cstdint>

class CVxEngineClip;

// The time to read in a clip's source at timeline time t: the clip's own map (trim, speed, speed
// curve, reversal, freeze frame), never negative, then its time mode over a source of that duration
// (the stream's for a video clip, the nested timeline's for a nested one): 0 stays inside the source,
// 1 holds the first frame, 2 loops, 3 runs on unclamped. A duration of 0 or below bounds nothing.
// Still images have no source time: 0.
std::int64_t VxClipSourceTime(const CVxEngineClip& clip, std::int64_t t, std::int64_t duration);

// The frame shown at a source time is the one that covers it: the last frame starting no later than
// the time, playing, seeking and compiling alike. The application's times are whole milliseconds,
// truncated from its frame grid, so a frame that starts within the millisecond after a time counts
// as started at it.
inline constexpr std::int64_t kVxShownFrameSlack = 999;

// Where a reader finds the frame shown at a source time, in a stream of constant frame rate: the one
// frame that starts within tolerance of time, a window one frame long that ends at the source time
// and its slack; from the window's start, the first frame at or after it. Without a frame rate, the
// first frame at the source time.
struct SVxShownFrameSearch {
    std::int64_t time = 0;
    std::int64_t tolerance = 0;

    std::int64_t windowStart() const { return time - tolerance; }
};
SVxShownFrameSearch VxShownFrameSearch(std::int64_t sourceTime, const SVxRational& frameRate);
