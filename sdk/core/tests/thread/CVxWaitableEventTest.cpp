/*
 * Checks when a wait on a CVxWaitableEvent answers true, and whether the flag is still set
 * afterwards, for automatic and manual reset. Zero waits read the flag without blocking, timed
 * waits are measured with a stopwatch, and the last tests use several threads. None of them relies
 * on which thread gets there first.
 */
#include "CVxWaitableEvent.h"

#include "CVxElapsedTimer.h"
#include "VxBoundedWait.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

struct TimedWait {
    bool answer;
    std::int64_t msecs;
};

// Braces evaluate from left to right and the wait is already over, so the time covers the whole
// wait.
TimedWait timedWait(CVxWaitableEvent& event, unsigned msecs)
{
    CVxElapsedTimer stopwatch;
    stopwatch.start();
    const bool answer = event.wait(msecs);
    return { answer, stopwatch.elapsed() };
}

TEST(CVxWaitableEvent, AZeroWaitOnlyLooksAtTheFlag)
{
    struct Case {
        bool manualReset;
        bool initiallySet;
        bool firstWait;
        bool secondWait;
    } cases[] = {
        { false, true, true, false }, // an automatic-reset event clears itself
        { true, true, true, true },
        { false, false, false, false },
        { true, false, false, false },
    };
    for (const Case& c : cases) {
        CVxWaitableEvent event(c.manualReset, c.initiallySet);
        // The pair shows whether the first wait used up the flag: an automatic event that starts
        // set answers true, then false.
        EXPECT_EQ(event.wait(0), c.firstWait) << "row " << &c - cases;
        EXPECT_EQ(event.wait(0), c.secondWait) << "row " << &c - cases;
    }
}

TEST(CVxWaitableEvent, SetsDoNotAddUpAndResetClears)
{
    CVxWaitableEvent automatic(false, false);
    automatic.set();
    // The flag is not a counter: two sets let one wait through, and the next finds nothing.
    automatic.set();
    EXPECT_TRUE(automatic.wait(0));
    EXPECT_FALSE(automatic.wait(0));

    CVxWaitableEvent manual(true, true);
    manual.reset();
    EXPECT_FALSE(manual.wait(0));
    manual.set();
    EXPECT_TRUE(manual.wait(kBoundedWaitMs));
    EXPECT_TRUE(manual.wait(CVxWaitableEvent::WaitForever));
}

TEST(CVxWaitableEvent, ATimedWaitThatNobodyEndsAnswersFalseOnlyWhenTheTimeIsUp)
{
    for (bool manualReset : { false, true }) {
        CVxWaitableEvent event(manualReset, false);
        const TimedWait waited = timedWait(event, 100);
        EXPECT_FALSE(waited.answer);
        // Only too early is wrong; the scheduler may wake the thread later.
        EXPECT_GE(waited.msecs, 100);
    }
}

TEST(CVxWaitableEvent, ManualResetReleasesEveryWaiterAndStaysSet)
{
    CVxWaitableEvent event(true, false);
    auto first = std::async(std::launch::async, [&] { return event.wait(kBoundedWaitMs); });
    auto second = std::async(std::launch::async, [&] { return event.wait(CVxWaitableEvent::WaitForever); });
    // May come before or after either wait begins; the flag stays set, so both are released.
    event.set();
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_TRUE(event.wait(0));
}

TEST(CVxWaitableEvent, AutomaticResetReleasesOneWaiterPerSet)
{
    CVxWaitableEvent event(false, false);
    // Whether or not both wait when the set comes, one takes it; the other, woken or not, waits out
    // its whole time.
    auto first = std::async(std::launch::async, [&] { return timedWait(event, 300); });
    auto second = std::async(std::launch::async, [&] { return timedWait(event, 300); });
    event.set();
    const TimedWait a = first.get();
    const TimedWait b = second.get();
    // One true and one false: a set that released both, or neither, would fail here.
    EXPECT_NE(a.answer, b.answer);
    const TimedWait& loser = a.answer ? b : a;
    EXPECT_GE(loser.msecs, 300);
    EXPECT_FALSE(event.wait(0));
}

TEST(CVxWaitableEvent, ThreadsHandingTurnsBackAndForthLoseNoSet)
{
    // Each side sets only after the other has taken its last set, so no two sets can merge into
    // one.
    CVxWaitableEvent ping(false, false);
    CVxWaitableEvent pong(false, false);
    constexpr int kRounds = 2000;
    std::thread partner([&] {
        for (int i = 0; i < kRounds; ++i) {
            if (!ping.wait(kBoundedWaitMs))
                return;
            pong.set();
        }
    });
    int answered = 0;
    for (int i = 0; i < kRounds; ++i) {
        ping.set();
        // If a set were lost, both loops would give up after a bounded wait. The join still
        // returns, and the count falls short of 2000.
        if (!pong.wait(kBoundedWaitMs))
            break;
        ++answered;
    }
    partner.join();
    EXPECT_EQ(answered, kRounds);
}

} // namespace
