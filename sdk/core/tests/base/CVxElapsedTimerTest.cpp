#include "CVxElapsedTimer.h"

#include <gtest/gtest.h>

namespace {

// Spins until the timer shows at least the given nanoseconds: the monotonic clock always gets there.
void spinUntil(const CVxElapsedTimer& timer, std::int64_t nsecs)
{
    while (timer.nsecsElapsed() < nsecs) { }
}

TEST(CVxElapsedTimer, ElapsedCountsWholeMillisecondsFromTheStart)
{
    CVxElapsedTimer timer;
    timer.start();
    spinUntil(timer, 3000000);
    const std::int64_t msecs = timer.elapsed();
    const std::int64_t nsecs = timer.nsecsElapsed();
    EXPECT_GE(msecs, 3);
    EXPECT_LE(msecs, nsecs / 1000000);
}

TEST(CVxElapsedTimer, MillisecondsBetweenStartsTruncateTowardZero)
{
    CVxElapsedTimer first;
    CVxElapsedTimer second;
    const std::int64_t firstStart = first.start();
    spinUntil(first, 1500000);
    const std::int64_t secondStart = second.start();
    const std::int64_t msecs = (secondStart - firstStart) / 1000000;
    ASSERT_GE(msecs, 1);
    EXPECT_EQ(first.msecsTo(second), msecs);
    EXPECT_EQ(second.msecsTo(first), -msecs);
}

TEST(CVxElapsedTimer, RestartAnswersTheFinishedIntervalAndStartsANewOne)
{
    CVxElapsedTimer timer;
    timer.start();
    spinUntil(timer, 2000000);
    const CVxElapsedTimer finished = timer;
    const std::int64_t msecs = timer.restart();
    EXPECT_GE(msecs, 2);
    EXPECT_EQ(msecs, finished.msecsTo(timer));
}

} // namespace
