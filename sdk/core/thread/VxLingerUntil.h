#pragma once

#include <chrono>
#include <thread>

// Looks for a condition for a while (kVxLingerTime for most callers) before its caller sleeps on it,
// yielding at each look, and answers whether the condition came true in that time. In a virtual machine a sleeping thread takes
// 20-60 microseconds to wake, and a hand-off that comes again sooner finds the thread awake. The
// condition is read without the caller's lock, so it reads atomics; the caller still checks it under
// its lock. Yielding, so that a lingering thread holds no processor that another thread wants.
constexpr std::chrono::microseconds kVxLingerTime { 100 };

template <typename Condition> bool VxLingerUntil(std::chrono::microseconds time, Condition condition)
{
    const auto until = std::chrono::steady_clock::now() + time;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::yield();
    }
    return true;
}
