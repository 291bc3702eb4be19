#pragma once

#include <cstdint>
#include <limits>

// The id that follows id among the positive request ids of the icon and waveform engines: after
// the largest int64 they continue at 1, so that 0 stays the answer of a refused request.
constexpr std::int64_t VxNextRequestId(std::int64_t id)
{
    return id == std::numeric_limits<std::int64_t>::max() ? 1 : id + 1;
}
