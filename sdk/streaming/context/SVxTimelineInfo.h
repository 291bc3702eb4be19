#pragma once

#include <cstdint>

class IVxLiveWindowContainer;

// The streaming context's record of one of its timelines.
struct SVxTimelineInfo {
    // The id of the engine's copy; 0 while there is none.
    std::int32_t engineTimelineId = 0;
    // Not owned; null while no live window is connected.
    IVxLiveWindowContainer* liveWindow = nullptr;
    // Where the engine's copy was when it was last released, microseconds.
    std::int64_t position = 0;
};
