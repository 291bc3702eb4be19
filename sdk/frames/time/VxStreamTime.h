#pragma once

#include <cstdint>

// Stream times are signed microseconds. Frames and sample buffers without a time carry this one.
inline constexpr std::int64_t VxNoStreamTime = INT64_MIN;
