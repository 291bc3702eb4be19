/*
 * Checks that an object's timers fire in the thread the object lives in, and what ends them:
 * killTimer, deletion inside the handler, a move to another thread, or destruction from elsewhere.
 * Code that must run in that thread goes through worker.run, because startTimer and killTimer
 * refuse calls from other threads. The tests wait on a ticker's event for at most kBoundedWaitMs
 * and then compare tick counts or captured stderr text. Two tests must show that a timer stays
 * silent; they let a second ticker tick many times as proof that the worker went on handling
 * timers.
 */
#include "CVxObject.h"

#include "CVxEvent.h"
#include "VxTextCodec.h"
#include "VxThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace vxtest;

// Counts its timer events (in its own thread) and sets `reached` at the given count.
class CVxTicker : public CVxObject {
public:
    // With the default target of 0 the count never sets `reached`: the first tick already compares
    // 1 with it. Such tickers serve for their callback or their timer ids alone.
    explicit CVxTicker(int target = 0, std::function<void(CVxTicker&)> onTick = nullptr)
        : m_target(target)
        , m_onTick(std::move(onTick))
    {
    }

    std::atomic<int> ticks { 0 };
    std::atomic<unsigned> tickedOn { 0 };
    CVxWaitableEvent reached { true, false };

protected:
    void timerEvent(CVxTimerEvent*) override
    {
        // Stored before the count goes up, so that a test released by `reached` finds the thread
        // id already there.
        tickedOn = CVxThread::currentThreadId();
        if (++ticks == m_target)
            reached.set();
        // The callback comes last because it may delete this object; no member is read once it
        // returns.
        if (m_onTick)
            m_onTick(*this);
    }

private:
    const int m_target;
    std::function<void(CVxTicker&)> m_onTick;
};

TEST(CVxObjectTimer, ARepeatingTimerFiresInItsObjectsThreadUntilKilled)
{
    CVxWorker worker;
    std::unique_ptr<CVxTicker> ticker;
    int id = 0;
    unsigned workerId = 0;
    ASSERT_TRUE(worker.run([&] {
        workerId = CVxThread::currentThreadId();
        ticker = std::make_unique<CVxTicker>(3);
        id = ticker->startTimer(2);
    }));
    EXPECT_GT(id, 0);
    ASSERT_TRUE(ticker->reached.wait(kBoundedWaitMs));
    EXPECT_EQ(ticker->tickedOn, workerId);

    int ticksAtKill = 0;
    // The kill and the reading of the count share one call on the worker, the thread that delivers
    // the ticks, so no tick can fall between them.
    ASSERT_TRUE(worker.run([&] {
        ticker->killTimer(id);
        ticksAtKill = ticker->ticks;
    }));
    // Each pause of 3 ms outlasts the 2 ms interval, and the gaps between the three calls let the
    // worker deliver a tick that was still due.
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_TRUE(worker.run([] { CVxThread::msleep(3); }));
    EXPECT_EQ(ticker->ticks, ticksAtKill);
    ASSERT_TRUE(worker.run([&] { ticker.reset(); }));
}

TEST(CVxObjectTimer, RefusesBadIntervalsAndCallsFromOtherThreads)
{
    CVxWorker worker;
    std::unique_ptr<CVxObject> remote;
    ASSERT_TRUE(worker.run([&] { remote = std::make_unique<CVxObject>(); }));

    struct Case {
        int interval;
        const char* message;
    } cases[] = {
        { 0, "CVxObject::startTimer: Timers cannot have negative or zero intervals\n" },
        { -5, "CVxObject::startTimer: Timers cannot have negative or zero intervals\n" },
        { 10, "CVxObject::startTimer: Timers cannot be started from another thread\n" },
    };
    // All rows call from the wrong thread, yet 0 and -5 give the interval message: the interval is
    // checked before the thread. Only 10 gets as far as the thread check.
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(remote->startTimer(c.interval), 0) << c.interval;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.interval;
    }

    int id = 0;
    // Started in the object's own thread, so the id is a real one and the refusal below can only
    // be due to the calling thread.
    ASSERT_TRUE(worker.run([&] { id = remote->startTimer(1000); }));
    testing::internal::CaptureStderr();
    remote->killTimer(id);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "CVxObject::killTimer: Timers cannot be stopped from another thread\n");
    ASSERT_TRUE(worker.run([&] { remote.reset(); }));
}

TEST(CVxObjectTimer, KillingAnIdTheObjectDoesNotOwnChangesNothing)
{
    CVxWorker worker;
    std::string log;
    char expected[256] = {};
    ASSERT_TRUE(worker.run([&] {
        CVxTicker owner;
        CVxTicker other;
        // The warning prints the object's name; 13 is the length of the text in bytes.
        other.setObjectName(VxUtf8ToString("Output Thread", 13, nullptr));
        const int id = owner.startTimer(1000);
        other.killTimer(0); // nothing, not even a warning
        testing::internal::CaptureStderr();
        other.killTimer(id);
        log = testing::internal::GetCapturedStderr();
        // Formatted while `other` still exists, since its address is part of the message; only the
        // finished texts are compared after the worker call.
        std::snprintf(expected, sizeof expected,
            "CVxObject::killTimer(): Error: timer id %d is not valid for object %p (Output Thread), timer has not been "
            "killed\n",
            id, static_cast<void*>(&other));
        owner.killTimer(id);
    }));
    EXPECT_EQ(log, expected);
}

TEST(CVxObjectTimer, AHandlerThatDeletesItsOwnObjectEndsItsTimer)
{
    CVxWorker worker;
    std::atomic<int> doomedTicks { 0 };
    std::unique_ptr<CVxTicker> sentinel;
    ASSERT_TRUE(worker.run([&] {
        auto* doomed = new CVxTicker(0, [&](CVxTicker& self) {
            if (++doomedTicks == 2)
                delete &self;
        });
        doomed->startTimer(1);
        // Both timers feed the same count, so the object goes at the second tick overall while two
        // timers are still registered. A tick from either one after that would raise the count to
        // 3.
        doomed->startTimer(1);
        sentinel = std::make_unique<CVxTicker>(20);
        sentinel->startTimer(1);
    }));
    ASSERT_TRUE(sentinel->reached.wait(kBoundedWaitMs));
    EXPECT_EQ(doomedTicks, 2);
    ASSERT_TRUE(worker.run([&] { sentinel.reset(); }));
}

TEST(CVxObjectTimer, MovingAnObjectStopsItsTimersWithOneWarning)
{
    CVxWorker from;
    CVxWorker to;
    std::unique_ptr<CVxTicker> ticker;
    int ids[2] = {};
    std::string log;
    ASSERT_TRUE(from.run([&] {
        ticker = std::make_unique<CVxTicker>();
        ids[0] = ticker->startTimer(1000);
        ids[1] = ticker->startTimer(2000);
        testing::internal::CaptureStderr();
        ticker->moveToThread(&to.thread);
        log = testing::internal::GetCapturedStderr();
    }));
    EXPECT_EQ(log, "Stop all object's timers while moving object to another thread!\n");
    // Asked in the new thread, killTimer passes its thread check and gets as far as looking up the
    // id, which the move has made unknown.
    ASSERT_TRUE(to.run([&] {
        testing::internal::CaptureStderr();
        ticker->killTimer(ids[1]);
        log = testing::internal::GetCapturedStderr();
        ticker.reset();
    }));
    EXPECT_NE(log.find("timer id " + std::to_string(ids[1]) + " is not valid"), std::string::npos) << log;
}

TEST(CVxObjectTimer, AnObjectDestroyedFromAnotherThreadGetsNoTimerEventAfterwards)
{
    CVxWorker worker;
    // The callback holds its own share of the counter, so the count can be read after the victim
    // and its callback are gone.
    auto victimTicks = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<CVxTicker> victim;
    ASSERT_TRUE(worker.run([&] {
        victim = std::make_unique<CVxTicker>(1, [victimTicks](CVxTicker&) { ++*victimTicks; });
        victim->startTimer(1);
    }));
    ASSERT_TRUE(victim->reached.wait(kBoundedWaitMs));

    // Hold the worker in a delivery while its object is destroyed here.
    CVxHeldDelivery held(worker.recorder.get());
    ASSERT_TRUE(held.holding());
    testing::internal::CaptureStderr();
    victim.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "CVxObject::~CVxObject: Timers cannot be stopped from another thread\n");
    // Read while the worker is still held, so a tick delivered after the release would show as a
    // difference.
    const int ticksAtDestruction = *victimTicks;
    held.release();

    std::unique_ptr<CVxTicker> sentinel;
    ASSERT_TRUE(worker.run([&] {
        sentinel = std::make_unique<CVxTicker>(10);
        sentinel->startTimer(1);
    }));
    ASSERT_TRUE(sentinel->reached.wait(kBoundedWaitMs));
    EXPECT_EQ(*victimTicks, ticksAtDestruction);
    ASSERT_TRUE(worker.run([&] { sentinel.reset(); }));
}

} // namespace
