#pragma once

#include <cstdint>

// One sliced axis of a StridedSlice, as both its shape rule and its execution see it.
struct SStridedSliceAxis {
    std::int32_t begin = 0;
    std::int32_t end = 0;
    std::int32_t step = 1;
    // Positions taken: 1 for a removed axis; 0 when the step walks away from end.
    std::int32_t count = 0;
};

// Begin clamped to -extent .. extent - 1 and end to -extent - 1 .. extent, each then counted from the
// end when negative, unless their mask bit widens them to the whole extent; a shrunk axis takes the
// one position at begin. The extent is at least 1 and the step not 0.
SStridedSliceAxis stridedSliceAxis(std::int32_t extent, std::int32_t begin, std::int32_t end, std::int32_t step,
    bool beginMasked, bool endMasked, bool shrink);
