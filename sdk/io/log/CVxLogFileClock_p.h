#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>

// The time as the log file writer sees it, and the wait of its thread. The writer's intervals are
// long (a flush after 10 seconds, a new open after 30), so tests give the writer a clock of their own
// that moves on and ends waits when they say. This one reads the system clocks; any thread may call
// it, the logging threads for stamps and the writer thread for everything else.
class CVxLogFileClock {
public:
    virtual ~CVxLogFileClock() = default;

    // Nanoseconds of the monotonic clock.
    virtual std::int64_t monotonicNanoseconds() const;
    // The local broken-down time now; every field zero when the time cannot be converted.
    virtual std::tm localTime() const;
    // Waits on wake, lock held on entry and on return, until ready() holds or timeout has passed.
    // Answers whether the wait ended by the time running out.
    virtual bool waitFor(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
        std::chrono::nanoseconds timeout, const std::function<bool()>& ready) const;
};
