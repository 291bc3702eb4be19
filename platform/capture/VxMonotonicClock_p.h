#pragma once

#include <cstdint>
#include <ctime>

// The monotonic clock in microseconds, the time base of the captured pictures and sound.
inline std::int64_t VxMonotonicNowUs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}
