/*
 * Lets a test thread decide when and how the log writer's waits end. waitFor(), called on the
 * writer's thread, records the writer's mutex and condition variable and counts the wait; step()
 * ends that wait through them and blocks until the next one is counted.
 */
#include "CSteppedLogFileClock.h"

namespace {

// Applies to each of the two waits in step() separately.
constexpr auto kStepLimit = std::chrono::minutes(1);

} // namespace

CSteppedLogFileClock::CSteppedLogFileClock(const std::tm& localTime)
    : m_localTime(localTime)
{
}

void CSteppedLogFileClock::advance(std::chrono::nanoseconds by)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_monotonic += by.count();
}

void CSteppedLogFileClock::setLocalTime(const std::tm& localTime)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_localTime = localTime;
}

bool CSteppedLogFileClock::step(EWaitEnd how)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_changed.wait_for(lock, kStepLimit, [this] { return waitsBegunBeyond(m_waitsEnded); }))
        return false;
    m_end = how;
    // Counted before the wake, so that the wait now ending no longer qualifies. With one wait
    // begun and none ended, this makes it 1, and step() returns once a second wait has begun.
    const int ended = ++m_waitsEnded;
    std::mutex* const writerMutex = m_writerMutex;
    std::condition_variable* const writerWake = m_writerWake;
    // The writer takes this mutex while holding its own, so keeping it while locking the writer's
    // could deadlock.
    lock.unlock();
    {
        // Under the writer's mutex, so that the wake cannot fall between its test and its sleep.
        const std::lock_guard<std::mutex> writerLock(*writerMutex);
        writerWake->notify_all();
    }
    lock.lock();
    return m_changed.wait_for(lock, kStepLimit, [this, ended] { return waitsBegunBeyond(ended); });
}

void CSteppedLogFileClock::release()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
}

std::int64_t CSteppedLogFileClock::monotonicNanoseconds() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_monotonic;
}

std::tm CSteppedLogFileClock::localTime() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_localTime;
}

bool CSteppedLogFileClock::waitFor(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
    std::chrono::nanoseconds, const std::function<bool()>& ready) const
{
    {
        const std::lock_guard<std::mutex> own(m_mutex);
        m_writerMutex = lock.mutex();
        m_writerWake = &wake;
        ++m_waitsBegun;
        m_changed.notify_all();
    }
    wake.wait(lock, [this, &ready] {
        const std::lock_guard<std::mutex> own(m_mutex);
        // Until release() the writer's own condition is ignored, so newly queued lines do not end
        // the wait.
        return m_end.has_value() || (m_released && ready());
    });
    const std::lock_guard<std::mutex> own(m_mutex);
    const bool timedOut = m_end == EWaitEnd::TimedOut;
    // Used up here, or the next wait would end at once.
    m_end.reset();
    return timedOut;
}

std::tm localDateTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time {};
    // The tm fields count years from 1900 and months from 0, so November 2022 becomes 122 and 10.
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}
