#pragma once

#include "CVxEngineTimeline.h"

#include <cstdint>
#include <iterator>

// The next time after t at which the clips that sound change: the end of the audio segment that
// holds t, else the start of the next one; -1 when nothing follows.
inline std::int64_t VxNextAudioChange(const CVxEngineTimeline& timeline, std::int64_t t)
{
    const auto& segments = timeline.audioSegments();
    const auto next = segments.upper_bound(t);
    if (next != segments.begin()) {
        const SVxTimelineSegment& holding = std::prev(next)->second;
        if (t < holding.end)
            return holding.end;
    }
    return next == segments.end() ? -1 : next->first;
}
