#pragma once

#include <immintrin.h>

#include <atomic>
#include <cstdint>

// Polls a share state with the processor's pause hint for a short while and answers whether it took
// the value. The caller of a spinning pool waits this way for the shares its workers run before it
// yields: a trip through the scheduler costs more than a share finished at once, and on a busy
// machine it may give the processor away for long.
inline bool spinUntilFlag(const std::atomic<std::uint8_t>& flag, std::uint8_t value)
{
    constexpr int kChecks = 1024;
    for (int i = 0; i < kChecks; ++i) {
        if (flag.load(std::memory_order_acquire) == value)
            return true;
        _mm_pause();
    }
    return false;
}

inline void pauseFor(int pauses)
{
    for (int pause = 0; pause < pauses; ++pause)
        _mm_pause();
}
