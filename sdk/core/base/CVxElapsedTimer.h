#pragma once

#include <cstdint>

// A stopwatch on the monotonic clock, holding only its start time in nanoseconds. Milliseconds are
// nanosecond differences truncated toward zero. A plain value used by one thread at a time; a copy
// keeps the start time.
class CVxElapsedTimer {
public:
    // Sets the start to now and answers it.
    std::int64_t start();
    // Answers the milliseconds since the old start and sets the start to now.
    std::int64_t restart();
    std::int64_t elapsed() const;
    std::int64_t nsecsElapsed() const;
    // Milliseconds from this timer's start to the other's (negative when the other started first).
    std::int64_t msecsTo(const CVxElapsedTimer& other) const;

private:
    std::int64_t m_start = 0;
};
