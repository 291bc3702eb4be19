#pragma once

#include <cstdint>

// The timeline editor counts milliseconds, the model and the SDK microseconds; every edit command
// crosses between the two through these, so that the rounding is the same everywhere: a view time
// is a whole millisecond, and a model time is cut toward zero to one.
inline std::int64_t tnMsToUs(std::int64_t ms)
{
    return ms * 1000;
}
inline std::int64_t tnUsToMs(std::int64_t us)
{
    return us / 1000;
}
