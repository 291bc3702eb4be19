#include "CVxWaitableEvent.h"

#include "CVxElapsedTimer.h"
#include "CVxWaitableEvent_p.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

// The longest single sleep; longer waits sleep again for what is left.
constexpr std::int64_t kLongestWaitMsecs = 864000000; // ten days

} // namespace

CVxWaitableEventState::CVxWaitableEventState(bool manualReset, bool initiallySet)
    : m_manualReset(manualReset)
    , m_set(initiallySet)
{
}

CVxWaitableEventState::~CVxWaitableEventState() = default;

void CVxWaitableEventState::set()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_set)
        return;
    m_set = true;
    m_changed.notify_all();
}

void CVxWaitableEventState::reset()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_set = false;
}

bool CVxWaitableEventState::takeIfSet()
{
    if (!m_set)
        return false;
    if (!m_manualReset)
        m_set = false;
    return true;
}

bool CVxWaitableEventState::wait(unsigned msecs)
{
    // A limited wait counts from the call, the time spent getting the mutex included.
    const bool limited = msecs != 0 && msecs != CVxWaitableEvent::WaitForever;
    CVxElapsedTimer stopwatch;
    if (limited)
        stopwatch.start();
    std::unique_lock<std::mutex> lock(m_mutex);
    if (takeIfSet())
        return true;
    if (msecs == 0)
        return false;
    if (limited)
        return waitWithLimit(lock, msecs, stopwatch);
    // Every waiter is woken by a set; the others of an automatic-reset event sleep again.
    do
        m_changed.wait(lock);
    while (!takeIfSet());
    return true;
}

bool CVxWaitableEventState::waitWithLimit(
    std::unique_lock<std::mutex>& lock, unsigned msecs, const CVxElapsedTimer& stopwatch)
{
    std::int64_t remaining = msecs;
    for (;;) {
        const std::int64_t sleep = std::min(remaining, kLongestWaitMsecs);
        const bool timedOut = m_changed.wait_for(lock, std::chrono::milliseconds(sleep)) == std::cv_status::timeout;
        if (timedOut && remaining <= kLongestWaitMsecs)
            return false;
        if (takeIfSet())
            return true;
        const std::int64_t waited = stopwatch.elapsed();
        if (waited >= msecs)
            return false;
        remaining = msecs - waited;
    }
}

CVxWaitableEvent::CVxWaitableEvent(bool manualReset, bool initiallySet)
    : m_state(new CVxWaitableEventState(manualReset, initiallySet))
{
}

CVxWaitableEvent::~CVxWaitableEvent() = default;

void CVxWaitableEvent::set()
{
    m_state->set();
}

void CVxWaitableEvent::reset()
{
    m_state->reset();
}

bool CVxWaitableEvent::wait(unsigned msecs)
{
    return m_state->wait(msecs);
}
