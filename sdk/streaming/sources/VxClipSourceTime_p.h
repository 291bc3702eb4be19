#pragma once

#include <cstdint>

class CVxEngineClip;

// The time to read in a clip's source at timeline time t: the clip's own map (trim, speed, speed
// curve, reversal, freeze frame), never negative, then its time mode over a source of that duration
// (the stream's for a video clip, the nested timeline's for a nested one): 0 stays inside the source,
// 1 holds the first frame, 2 loops, 3 runs on unclamped. A duration of 0 or below bounds nothing.
// Still images have no source time: 0.
std::int64_t VxClipSourceTime(const CVxEngineClip& clip, std::int64_t t, std::int64_t duration);
