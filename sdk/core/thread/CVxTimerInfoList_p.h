#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

class CVxObject;

// One running timer.
struct CVxTimerInfo {
    int id;
    int interval; // milliseconds
    std::int64_t timeout; // the monotonic millisecond at which it is due
    CVxObject* obj;
    // The pointer by which a running activation pass holds this timer; null when it is not being fired.
    CVxTimerInfo** activateRef;
};

// The timers of one thread, sorted by due time (timers due at the same millisecond in the order they
// were started), fired by that thread's event loop. Used by its own thread only, so it has no lock. It
// does not take or give back ids (CVxObject does).
class CVxTimerInfoList {
public:
    // The monotonic clock in whole milliseconds; replaceable so that tests can set the time.
    using Clock = std::int64_t (*)();
    static std::int64_t monotonicMsecs();

    explicit CVxTimerInfoList(Clock clock = monotonicMsecs);
    ~CVxTimerInfoList();

    CVxTimerInfoList(const CVxTimerInfoList&) = delete;
    CVxTimerInfoList& operator=(const CVxTimerInfoList&) = delete;

    // Reads the clock, stores and answers it.
    std::int64_t updateCurrentTime();
    bool isEmpty() const { return m_timers.empty(); }

    // Adds a timer due at now + interval.
    void registerTimer(int id, int interval, CVxObject* obj);
    // False when there is no timer with this id.
    bool unregisterTimer(int id);
    // Removes every timer of obj; false when the list is empty.
    bool unregisterTimers(CVxObject* obj);

    // Fires each timer that is due now once, sending it a CVxTimerEvent; a late timer is next due one
    // interval after now instead of firing again to catch up. A handler may start, kill or remove
    // timers and delete its object. Answers how many timers it took from the front of the list.
    int activateTimers();

    // Milliseconds from the last updated current time until the first timer that is not being fired
    // is due, 0 when it is due already; none without such a timer.
    std::optional<std::int64_t> timeToWait() const;

private:
    using Timers = std::deque<std::unique_ptr<CVxTimerInfo>>;

    void insert(std::unique_ptr<CVxTimerInfo> timer);
    void remove(Timers::iterator position);

    Timers m_timers;
    CVxTimerInfo* m_firstTimerInfo = nullptr; // during an activation pass: the first timer it fired
    std::int64_t m_currentTime = 0;
    Clock m_clock;
};
