// Many threads post to GUI-thread handlers while the GUI thread and a worker destroy and replace them.
// Bounded by the number of posts; meant above all for the ThreadSanitizer build.
#include "CVxPlatformEventHandler.h"

#include "CVxEvent.h"
#include "CVxMessageLogger.h"
#include "VxGuiThreadPump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kPosters = 4;
constexpr int kPostsPerPoster = 3000;
constexpr int kSlots = 8;
constexpr int kWorkerDestructions = 200;

std::atomic<int> g_eventsAlive { 0 };

class StressEvent : public CVxEvent {
public:
    StressEvent(int poster, int number)
        : CVxEvent(CVxEvent::User)
        , poster(poster)
        , number(number)
    {
        ++g_eventsAlive;
    }
    ~StressEvent() override { --g_eventsAlive; }

    const int poster;
    const int number;
};

struct Totals {
    std::atomic<int> handled { 0 };
    std::atomic<int> outOfOrder { 0 };
    std::atomic<int> functionsRun { 0 };
};

class StressHandler : public CVxPlatformEventHandler {
public:
    explicit StressHandler(Totals& totals)
        : m_totals(totals)
    {
        m_lastNumber.fill(-1);
    }
    // It may be destroyed on the worker while the GUI thread delivers to it.
    ~StressHandler() override { stopDelivery(); }

protected:
    void handleEvent(CVxEvent* event) override
    {
        const auto* posted = static_cast<StressEvent*>(event);
        int& last = m_lastNumber[size_t(posted->poster)];
        if (posted->number <= last)
            ++m_totals.outOfOrder;
        last = posted->number;
        if (++m_totals.handled % 100 == 0)
            delayFunction(0, [this] { ++m_totals.functionsRun; });
    }

private:
    Totals& m_totals;
    std::array<int, kPosters> m_lastNumber;
};

struct Slot {
    std::mutex mutex;
    std::unique_ptr<StressHandler> handler; // guarded by mutex
};

TEST(CVxPlatformEventHandlerStress, PostingWhileHandlersComeAndGo)
{
    VxSetLogLevel(0); // stale wake-ups and dropped functions are expected here by the thousand
    Totals totals;
    std::array<Slot, kSlots> handlerSlots;
    for (Slot& slot : handlerSlots)
        slot.handler = std::make_unique<StressHandler>(totals);

    std::atomic<int> postersLeft { kPosters };
    std::vector<std::thread> posters;
    for (int poster = 0; poster < kPosters; ++poster) {
        posters.emplace_back([&, poster] {
            for (int number = 0; number < kPostsPerPoster; ++number) {
                Slot& slot = handlerSlots[size_t((number + poster) % kSlots)];
                const std::lock_guard<std::mutex> lock(slot.mutex);
                if (slot.handler)
                    slot.handler->postEvent(new StressEvent(poster, number));
            }
            --postersLeft;
        });
    }
    std::thread destroyer([&] {
        for (int round = 0; round < kWorkerDestructions && postersLeft > 0; ++round) {
            std::unique_ptr<StressHandler> taken;
            {
                Slot& slot = handlerSlots[size_t(round % kSlots)];
                const std::lock_guard<std::mutex> lock(slot.mutex);
                taken = std::move(slot.handler);
            }
            taken.reset();
            std::this_thread::yield();
        }
    });

    // The GUI thread delivers, refills the emptied handlerSlots and replaces handlers itself now and then.
    const QDeadlineTimer deadline(kBoundedWaitMs * 2);
    for (int round = 0; postersLeft > 0 && !deadline.hasExpired(); ++round) {
        QCoreApplication::processEvents();
        Slot& slot = handlerSlots[size_t(round % kSlots)];
        const std::lock_guard<std::mutex> lock(slot.mutex);
        if (!slot.handler || round % 7 == 0)
            slot.handler = std::make_unique<StressHandler>(totals);
    }
    EXPECT_FALSE(deadline.hasExpired());
    for (std::thread& poster : posters)
        poster.join();
    destroyer.join();
    // On a busy machine the posters may have finished before the GUI thread delivered anything:
    // one last post to every handler still shows that delivery works after all the churn.
    for (Slot& slot : handlerSlots) {
        if (!slot.handler)
            slot.handler = std::make_unique<StressHandler>(totals);
        slot.handler->postEvent(new StressEvent(0, kPostsPerPoster));
    }
    QCoreApplication::processEvents();
    for (Slot& slot : handlerSlots)
        slot.handler.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VxSetLogLevel(3);

    EXPECT_GT(totals.handled, 0);
    EXPECT_EQ(totals.outOfOrder, 0);
    EXPECT_LE(totals.functionsRun, totals.handled / 100);
    EXPECT_EQ(g_eventsAlive, 0); // every event was handled or deleted unhandled, once
}

} // namespace
