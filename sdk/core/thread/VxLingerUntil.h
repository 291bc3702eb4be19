#pragma once

#include <chrono>
#include <thread>

// Looks for a condition for a short while before its caller sleeps on it, yielding at each look, and
// answers whether the condition came true in that time. In a virtual machine a sleeping thread takes
// 20-60 microseconds to wake, and a hand-off that comes again sooner finds the thread awake. The
// condition is read without the caller's lock, so it reads atomics; the caller still checks it under
// its lock. Yielding, so that a lingering thread holds no processor that another thread wants.
template <typename Condition> bool VxLingerUntil(Condition condition)
{
    constexpr std::chrono::microseconds kLinger { 100 };
    const auto until = std::chrono::steady_clock::now() + kLinger;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::yield();
    }
    return true;
}
