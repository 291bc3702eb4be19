#pragma once

#include <cstdint>

// A media file's length as the editor keeps it: its whole milliseconds rounded down to whole frames
// of 1/30 second, in microseconds. Counted in integers, so that a file of exactly two seconds keeps
// its 60 frames and its "00:00:02".
std::int64_t mediaDurationOnFrameGrid(std::int64_t microseconds);
