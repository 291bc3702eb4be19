#pragma once

#include <cstdint>

// What the video graph tells the live window about a rendered frame, handed along with the frame:
// the seven values of the graph's own record. A plain value, copied by whoever keeps a frame.
struct SVxPresentedFrameInfo {
    std::int32_t values[7] = {};
};
