#pragma once

#include <cstdint>

// How long a test waits for what the code under test must bring about: long enough never to run out
// when the code is right, on a busy machine and under ThreadSanitizer too, so that a wait that runs
// out fails its test instead of hanging it.
constexpr int kBoundedWaitMs = 30000;

// The same for an export, whose time grows with the timeline's length (microseconds): under
// ThreadSanitizer, beside the other tests on a two-core machine, an export runs several times
// slower than the timeline plays.
constexpr int VxExportWaitMs(std::int64_t timelineLength)
{
    return kBoundedWaitMs + static_cast<int>(timelineLength / 1000 * 20);
}
