#include "VxPluginTime.h"

#include <cmath>
#include <limits>

std::int64_t pluginTimeToSdkTime(double milliseconds)
{
    const double microseconds = milliseconds * 1000.0;
    if (std::isnan(microseconds))
        return 0;
    // 2^63 is exact as a double; the largest int64 is not.
    constexpr double limit = 9223372036854775808.0;
    if (microseconds >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (microseconds < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(microseconds);
}
