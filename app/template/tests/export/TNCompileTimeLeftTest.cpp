// The export's remaining time, from how far it got and how long that took.
#include "TNCompileTimeLeft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

TEST(TNCompileTimeLeftTest, TheSpeedSoFarGivesTheSecondsLeft)
{
    struct SCase {
        double percent;
        std::int64_t elapsedMs;
        int expected;
    };
    const SCase cases[] = {
        { 50, 10000, 10 },
        // Slower than a percent a second: a whole-percent speed would read 0 and show nothing new.
        { 5, 10000, 190 },
        { 27, 100000, 270 },
        { 48, 130000, 140 },
        // Within one percent, the frames written and the time gone by move the estimate.
        { 27.5, 101000, 266 },
        { 27.75, 102000, 265 },
        // Under a second gone: the first notices estimate already.
        { 0.4, 250, 62 },
        { 100, 30000, 0 },
        { 100.5, 30000, 0 },
        // A tiny share after long: as far as the label's hours go.
        { 1e-9, 3600000, 359999 },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(compileSecondsLeft(c.percent, c.elapsedMs), std::optional<int>(c.expected))
            << c.percent << "% after " << c.elapsedMs << " ms";
}

TEST(TNCompileTimeLeftTest, NoProgressOrNoTimeGivesNoEstimate)
{
    for (const double percent : { 0.0, -3.0, std::nan("") })
        EXPECT_EQ(compileSecondsLeft(percent, 5000), std::nullopt) << percent;
    EXPECT_EQ(compileSecondsLeft(10, 0), std::nullopt);
    EXPECT_EQ(compileSecondsLeft(10, -20), std::nullopt);
}

} // namespace
