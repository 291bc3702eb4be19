#pragma once

#include "SVxEffectQueryInfo.h"

#include <cstdint>

class CVxEngineClip;
class CVxEngineTimeline;

// The positioner effect of the clip that one source node of a video graph shows.
struct SVxClipPositioner {
    CVxEngineClip* clip = nullptr;
    // The positioner's item among the clip's video effects, and what the clip tells of it.
    std::int64_t itemId = -1;
    SVxEffectQueryInfo info;
    // The clip's range the positioner animates over: its trimmed sequence range when the
    // positioner works on the clip's trim, else the range widened by its transitions.
    std::int64_t start = 0;
    std::int64_t end = 0;
};

enum EVxPositionerLookup : std::int32_t {
    VxPositionerFound = 0,
    // No clip at the source index, or the clip names no positioner.
    VxPositionerMissing = 1,
    // The clip names a positioner item that gives no effect.
    VxPositionerInvalid = 2,
};

// The positioner of clip sourceIndex among the video clips the timeline shows at stream time t,
// read through the clip's callback on the calling engine thread.
EVxPositionerLookup VxFindClipPositioner(
    const CVxEngineTimeline& timeline, std::int32_t sourceIndex, std::int64_t t, SVxClipPositioner* out);
