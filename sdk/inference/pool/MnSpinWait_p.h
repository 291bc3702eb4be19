#pragma once

#include <immintrin.h>

#include <atomic>

// Polls a flag with the processor's pause hint for a short while and answers whether it took the
// value. A spinning pool checks this way before it yields: a trip through the scheduler costs more
// than a share handed over at once, and on a busy machine it may give the processor away for long.
inline bool spinUntilFlag(const std::atomic<bool>& flag, bool value)
{
    constexpr int kChecks = 1024;
    for (int i = 0; i < kChecks; ++i) {
        if (flag.load(std::memory_order_acquire) == value)
            return true;
        _mm_pause();
    }
    return false;
}
