#pragma once

#include <chrono>
#include <thread>

// How long most threads look for their next hand-off before they sleep: in a virtual machine a
// sleeping thread takes 20-60 microseconds to wake, and a hand-off that comes again sooner finds
// the thread awake.
constexpr std::chrono::microseconds kVxLingerTime { 100 };

// Looks for a condition for up to `time` before its caller sleeps on it, yielding at each look, so
// that a lingering thread holds no processor that another thread wants; answers whether the
// condition came true in that time. The condition is read without the caller's lock, so it reads
// atomics; the caller still checks it under its lock.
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
