#pragma once

#include <cstdint>
#include <vector>

class CVxEngineClip;

// A half-open piece [start, end) of stream time in which the same clips are active.
struct SVxTimelineSegment {
    std::int64_t start = 0;
    std::int64_t end = 0;
    // Not owned; in sub-track order, regular sub-tracks before auxiliary ones.
    std::vector<CVxEngineClip*> clips;
    // Every pair of leading clips is inside one transition (video only).
    std::uint8_t transitionMode = 0;
};
