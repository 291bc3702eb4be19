#include "TNCompileTimeLeft.h"

#include <algorithm>

namespace {

// "99:59:59": an estimate beyond it says no more, and would not fit an int after a tiny percent.
constexpr double kLongestShownSeconds = 99 * 3600 + 59 * 60 + 59;

} // namespace

std::optional<int> compileSecondsLeft(double percent, std::int64_t elapsedMs)
{
    if (!(percent > 0.0) || elapsedMs <= 0)
        return std::nullopt;
    const double done = std::min(percent, 100.0);
    return int(std::min(double(elapsedMs) / 1000.0 * (100.0 - done) / done, kLongestShownSeconds));
}
