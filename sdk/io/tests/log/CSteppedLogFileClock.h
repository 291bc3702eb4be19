#pragma once

#include "CVxLogFileClock_p.h"

#include <optional>

// A clock for the log file writer that stands still until the test moves it, with waits that end
// only when the test says how. The writer waits only with an empty queue, so when step() returns
// every line queued before it has been written out and the writer is idle again.
//
// release() gives the writer back its ordinary waits (for lines or the stop, without a time-out),
// which it needs in order to stop: release before destroying the writer. A wait that is under way
// then goes on until the next line or the stop wakes it.
//
// Lock order: the writer's mutex, then this clock's. The test thread never holds both.
class CSteppedLogFileClock : public CVxLogFileClock {
public:
    enum class EWaitEnd { Woken, TimedOut };

    explicit CSteppedLogFileClock(const std::tm& localTime);

    void advance(std::chrono::nanoseconds by);
    void setLocalTime(const std::tm& localTime);
    // Ends the writer's wait as given and returns once the writer waits again; false when that
    // took over a minute, so that a stuck writer fails the test rather than hanging the run.
    bool step(EWaitEnd how);
    void release();

    std::int64_t monotonicNanoseconds() const override;
    std::tm localTime() const override;
    bool waitFor(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, std::chrono::nanoseconds timeout,
        const std::function<bool()>& ready) const override;

private:
    bool waitsBegunBeyond(int count) const { return m_waitsBegun > count; }

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::int64_t m_monotonic = 0;
    std::tm m_localTime;
    bool m_released = false;
    // Waits the writer began, and waits the test ended: the writer is waiting while the first is ahead.
    mutable int m_waitsBegun = 0;
    int m_waitsEnded = 0;
    mutable std::optional<EWaitEnd> m_end;
    mutable std::mutex* m_writerMutex = nullptr;
    mutable std::condition_variable* m_writerWake = nullptr;
};

// 2022-11-04 10:20:30 and the like, as local broken-down time.
std::tm localDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
