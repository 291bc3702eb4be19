#include "CVxTimerInfoList_p.h"

#include "CVxEvent.h"
#include "CVxObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// The time the lists of these tests read.
std::int64_t g_now = 0;

std::int64_t testClock()
{
    return g_now;
}

// Every timer event of the test goes to the log, with the time of its pass.
struct SVxFired {
    int id;
    std::int64_t at;
    bool operator==(const SVxFired& other) const { return id == other.id && at == other.at; }
};

std::ostream& operator<<(std::ostream& out, const SVxFired& fired)
{
    return out << "timer " << fired.id << " at " << fired.at;
}

class CVxTimerProbe : public CVxObject {
public:
    CVxTimerProbe(std::vector<SVxFired>& log, std::function<void(int)> onTimer = nullptr)
        : m_log(log)
        , m_onTimer(std::move(onTimer))
    {
    }

protected:
    void timerEvent(CVxTimerEvent* event) override
    {
        m_log.push_back({ event->timerId(), g_now });
        if (m_onTimer)
            m_onTimer(event->timerId());
    }

private:
    std::vector<SVxFired>& m_log;
    std::function<void(int)> m_onTimer;
};

class CVxTimerInfoListTest : public testing::Test {
protected:
    void SetUp() override { g_now = 1000; }

    // Moves the clock on and runs one pass; answers the pass's count.
    int passAt(std::int64_t now)
    {
        g_now = now;
        return list.activateTimers();
    }

    std::vector<SVxFired> log;
    CVxTimerProbe probe { log };
    CVxTimerInfoList list { testClock };
};

TEST_F(CVxTimerInfoListTest, FiresDueTimersByDueTimeAndTimersStartedTogetherInStartOrder)
{
    list.registerTimer(1, 10, &probe);
    list.registerTimer(2, 5, &probe);
    list.registerTimer(3, 10, &probe);
    list.registerTimer(4, 20, &probe);
    EXPECT_EQ(passAt(1004), 0);
    EXPECT_EQ(passAt(1010), 3);
    EXPECT_EQ(log, (std::vector<SVxFired> { { 2, 1010 }, { 1, 1010 }, { 3, 1010 } }));
}

TEST_F(CVxTimerInfoListTest, ALateTimerFiresOnceAndIsNextDueOneIntervalAfterThePass)
{
    list.registerTimer(1, 10, &probe);
    // The handler of the first expiry took 35 milliseconds: no catching up.
    EXPECT_EQ(passAt(1045), 1);
    list.updateCurrentTime();
    EXPECT_EQ(list.timeToWait(), 10);
    EXPECT_EQ(passAt(1054), 0);
    EXPECT_EQ(passAt(1055), 1);
    EXPECT_EQ(log, (std::vector<SVxFired> { { 1, 1045 }, { 1, 1055 } }));
}

TEST_F(CVxTimerInfoListTest, APassFiresEachTimerOnceEvenWhenItIsDueAgainAtOnce)
{
    list.registerTimer(1, 10, &probe);
    list.registerTimer(2, 10, &probe);
    // Both were due at 1010; 1010 + 10 is the pass's own time, so both are due again right away.
    EXPECT_EQ(passAt(1020), 2);
    EXPECT_EQ(log, (std::vector<SVxFired> { { 1, 1020 }, { 2, 1020 } }));
    EXPECT_EQ(passAt(1020), 2);
    EXPECT_EQ(passAt(1029), 0);
}

TEST_F(CVxTimerInfoListTest, AHandlerThatRemovesAnotherDueTimerKeepsItFromFiring)
{
    CVxTimerProbe killer(log, [this](int) { list.unregisterTimer(2); });
    list.registerTimer(1, 10, &killer);
    list.registerTimer(2, 10, &probe);
    list.registerTimer(3, 10, &probe);
    EXPECT_EQ(passAt(1010), 2);
    EXPECT_EQ(log, (std::vector<SVxFired> { { 1, 1010 }, { 3, 1010 } }));
}

TEST_F(CVxTimerInfoListTest, AHandlerThatDeletesItsObjectEndsThePassesUseOfItsTimer)
{
    // As an object's destructor does, the handler removes the object's timer before the object goes.
    CVxTimerProbe* doomed = nullptr;
    doomed = new CVxTimerProbe(log, [&](int id) {
        list.unregisterTimer(id);
        delete doomed;
    });
    list.registerTimer(1, 10, doomed);
    list.registerTimer(2, 10, &probe);
    EXPECT_EQ(passAt(1010), 2);
    EXPECT_EQ(log, (std::vector<SVxFired> { { 1, 1010 }, { 2, 1010 } }));
    EXPECT_EQ(passAt(1020), 1);
}

TEST_F(CVxTimerInfoListTest, TheWaitCountsFromTheCurrentTimeToTheFirstTimerNotBeingFired)
{
    list.updateCurrentTime();
    EXPECT_EQ(list.timeToWait(), std::nullopt);
    list.registerTimer(1, 30, &probe);
    list.registerTimer(2, 1728000000, &probe); // twenty days
    EXPECT_EQ(list.timeToWait(), 30);
    g_now = 1040;
    list.updateCurrentTime();
    EXPECT_EQ(list.timeToWait(), 0);

    std::optional<std::int64_t> waitInsideTheHandler;
    CVxTimerProbe asking(log, [&](int) { waitInsideTheHandler = list.timeToWait(); });
    list.unregisterTimer(1);
    list.registerTimer(3, 10, &asking);
    passAt(1050);
    // The timer being fired is passed over: the twenty-day one is next.
    EXPECT_EQ(waitInsideTheHandler, std::int64_t(1728000000) - 50);
}

TEST_F(CVxTimerInfoListTest, RemovesTimersByIdOrByObject)
{
    CVxTimerProbe other(log);
    EXPECT_FALSE(list.unregisterTimers(&probe));
    list.registerTimer(1, 10, &probe);
    list.registerTimer(2, 10, &other);
    list.registerTimer(3, 10, &probe);
    EXPECT_FALSE(list.unregisterTimer(4));
    EXPECT_TRUE(list.unregisterTimers(&probe));
    EXPECT_FALSE(list.unregisterTimer(3));
    EXPECT_EQ(passAt(1010), 1);
    EXPECT_EQ(log, (std::vector<SVxFired> { { 2, 1010 } }));
    EXPECT_TRUE(list.unregisterTimer(2));
    EXPECT_TRUE(list.isEmpty());
}

} // namespace
