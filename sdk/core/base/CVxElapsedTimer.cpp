#include "CVxElapsedTimer.h"

#include <chrono>

namespace {

constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;

std::int64_t monotonicNanoseconds()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
}

} // namespace

std::int64_t CVxElapsedTimer::start()
{
    m_start = monotonicNanoseconds();
    return m_start;
}

std::int64_t CVxElapsedTimer::restart()
{
    const std::int64_t now = monotonicNanoseconds();
    const std::int64_t finished = (now - m_start) / kNanosecondsPerMillisecond;
    m_start = now;
    return finished;
}

std::int64_t CVxElapsedTimer::elapsed() const
{
    return nsecsElapsed() / kNanosecondsPerMillisecond;
}

std::int64_t CVxElapsedTimer::nsecsElapsed() const
{
    return monotonicNanoseconds() - m_start;
}

std::int64_t CVxElapsedTimer::msecsTo(const CVxElapsedTimer& other) const
{
    return (other.m_start - m_start) / kNanosecondsPerMillisecond;
}
