#pragma once

#include <immintrin.h>
#include <x86intrin.h>

#include <atomic>
#include <cstdint>

// One pause hint, then a short wait on the time-stamp counter before the next can come. Pauses in
// close succession are what a hypervisor's pause-loop detection takes for a stuck lock waiter: in a
// virtual machine that leaves the guest's processor at times, and the thread on the other side of
// the hand-off waits for it. Spaced, the pauses still give way to a sibling hardware thread.
inline void spacedPause()
{
    constexpr std::uint64_t kPauseSpacingTicks = 40;
    _mm_pause();
    const std::uint64_t end = __rdtsc() + kPauseSpacingTicks;
    while (__rdtsc() < end) {
    }
}

// Polls a share state with spaced pauses for a short while and answers whether it took the value.
// The caller of a spinning pool waits this way for the shares its workers run before it yields: a
// trip through the scheduler costs more than a share finished at once, and on a busy machine it may
// give the processor away for long.
inline bool spinUntilFlag(const std::atomic<std::uint8_t>& flag, std::uint8_t value)
{
    constexpr int kChecks = 1024;
    for (int i = 0; i < kChecks; ++i) {
        if (flag.load(std::memory_order_acquire) == value)
            return true;
        spacedPause();
    }
    return false;
}

inline void pauseFor(int pauses)
{
    for (int pause = 0; pause < pauses; ++pause)
        spacedPause();
}
