#pragma once

#include <cstdint>

// How many video frames a request may have in flight between the video source and its consumer:
// fewer for large frames and for compiles, the fewest for a shallow pipeline; engine flag 0x8
// keeps a playback at 3.
std::int32_t VxVideoPipelineDepth(
    std::int32_t width, std::int32_t height, bool compile, bool shallow, std::uint32_t engineFlags);
