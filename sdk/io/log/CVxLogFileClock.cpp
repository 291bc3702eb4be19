#include "CVxLogFileClock_p.h"

std::int64_t CVxLogFileClock::monotonicNanoseconds() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::tm CVxLogFileClock::localTime() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (!localtime_r(&now, &local))
        return std::tm {};
    return local;
}

bool CVxLogFileClock::waitFor(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
    std::chrono::nanoseconds timeout, const std::function<bool()>& ready) const
{
    return !wake.wait_for(lock, timeout, ready);
}
