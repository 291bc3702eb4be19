#include "VxPluginTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(VxPluginTimeTest, ScalesToMicrosecondsTruncatingTowardZero)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        double milliseconds;
        std::int64_t microseconds;
    } cases[] = {
        { 0.0, 0 },
        { 1.9999, 1999 },
        { -1.9999, -1999 },
        { -0.0009, 0 },
        { 40.0, 40000 },
        { 3600000.0, 3600000000 },
        { std::nan(""), 0 },
        { std::numeric_limits<double>::infinity(), kMax },
        { -std::numeric_limits<double>::infinity(), kMin },
        { 1e300, kMax },
        { -1e300, kMin },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pluginTimeToSdkTime(c.milliseconds), c.microseconds) << c.milliseconds;
}

} // namespace
