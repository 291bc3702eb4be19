#pragma once

#include "CVxString.h"

#include <cstdint>

// One input of a passthrough join: the part [start, end] of a media file, in microseconds of the
// file's own time. An end of -1 means the end of the file.
struct SVxPassthroughSegment {
    std::int64_t start = 0;
    std::int64_t end = -1;
    CVxString path;
};
