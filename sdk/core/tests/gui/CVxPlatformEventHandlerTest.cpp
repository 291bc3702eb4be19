/*
 * Checks that events and delayed functions given to a CVxPlatformEventHandler on any thread run on
 * the GUI thread, and what becomes of them when the handler goes first. Posts are queued in the
 * handler and announced by a Qt wake-up, and the tests then pump the GUI loop until the expected
 * effect appears or a time limit passes. Several tests destroy the handler on a worker, inside its
 * own delivery or before the loop runs, then compare what was handled, what was deleted and what
 * was logged. A subclass whose delivery uses its own members calls stopDelivery in its destructor
 * before they go away.
 */
#include "CVxPlatformEventHandler.h"

#include "CVxEvent.h"
#include "LoggerTest.h"
#include "VxGuiThreadPump.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// An event that tells its test when it is destroyed, and in which order it was posted.
class NumberedEvent : public CVxEvent {
public:
    // The destroyed counter is optional and must outlive the event. It is atomic because a handler
    // destroyed on a worker deletes its queued events there.
    NumberedEvent(int type, int number, std::atomic<int>* destroyed = nullptr)
        : CVxEvent(type)
        , number(number)
        , m_destroyed(destroyed)
    {
    }
    ~NumberedEvent() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

    const int number;

private:
    std::atomic<int>* m_destroyed;
};

struct Handled {
    int type;
    int number;
    bool operator==(const Handled& other) const { return type == other.type && number == other.number; }
};

// Records what it handles and where; onEvent lets a test act from inside a delivery.
class RecordingHandler : public CVxPlatformEventHandler {
public:
    using CVxPlatformEventHandler::CVxPlatformEventHandler;
    // Has to happen here and not in the base destructor: by then handled and onEvent would be gone
    // while the GUI thread might still be delivering into them.
    ~RecordingHandler() override { stopDelivery(); }

    std::vector<Handled> handled;
    // Turns false at the first delivery on another thread and stays false.
    bool allOnGuiThread = true;
    std::function<void(CVxEvent*)> onEvent;

protected:
    void handleEvent(CVxEvent* event) override
    {
        // The cast is unchecked, so a test may post nothing but NumberedEvent to this handler.
        handled.push_back({ event->type(), static_cast<NumberedEvent*>(event)->number });
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (onEvent)
            onEvent(event);
    }
};

// Counts the Qt wake-up events that reach any object of the GUI thread.
class WakeUpCounter : public QObject {
public:
    // A filter on the application object sees events before their receivers do, so the Qt object
    // inside the handler need not be known.
    WakeUpCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~WakeUpCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::User + 1)
            ++count;
        // Passes the event on, since swallowing it would stop the delivery being counted.
        return QObject::eventFilter(watched, event);
    }
};

class CVxPlatformEventHandlerTest : public LoggerTest {
protected:
    // Deferred deletes are asked for by type, because an ordinary pump outside a running loop can
    // leave them queued.
    void TearDown() override
    {
        // Qt objects whose handlers went away on other threads are deleted by the GUI thread's loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoggerTest::TearDown();
    }
};

TEST_F(CVxPlatformEventHandlerTest, PostsFromAWorkerTravelInOneWakeUpAndArriveInOrder)
{
    RecordingHandler handler;
    WakeUpCounter wakeUps;
    // The GUI thread is busy (not running its loop) while the worker posts.
    std::thread worker([&] {
        for (int number = 0; number < 3; ++number)
            handler.postEvent(new NumberedEvent(2000 + number, number));
    });
    // Joining before the pump guarantees that all three events are queued when the GUI thread
    // first looks, so a single wake-up has to cover them.
    worker.join();

    ASSERT_TRUE(pumpGuiThreadUntil([&] { return handler.handled.size() == 3; }));
    EXPECT_EQ(handler.handled, (std::vector<Handled> { { 2000, 0 }, { 2001, 1 }, { 2002, 2 } }));
    EXPECT_TRUE(handler.allOnGuiThread);
    EXPECT_EQ(wakeUps.count, 1);
}

TEST_F(CVxPlatformEventHandlerTest, ProcessingOneTypeKeepsTheOthersQueuedInOrder)
{
    RecordingHandler handler;
    const int types[] = { 2002, 2005, 2003, 2005 };
    for (int number = 0; number < 4; ++number)
        handler.postEvent(new NumberedEvent(types[number], number));

    // Handles the matching events at once, without the loop: numbers 1 and 3 go now, while 0 and 2
    // wait for the wake-up in their original order.
    handler.processEvents(2005);
    EXPECT_EQ(handler.handled, (std::vector<Handled> { { 2005, 1 }, { 2005, 3 } }));

    handler.handled.clear();
    ASSERT_TRUE(pumpGuiThreadUntil([&] { return handler.handled.size() == 2; }));
    EXPECT_EQ(handler.handled, (std::vector<Handled> { { 2002, 0 }, { 2003, 2 } }));
}

TEST_F(CVxPlatformEventHandlerTest, DestructionDeletesQueuedEventsUnhandled)
{
    std::atomic<int> destroyed { 0 };
    std::vector<Handled> handled;
    const std::string output = debugOutputOf([&] {
        {
            RecordingHandler handler;
            handler.postEvent(new NumberedEvent(2000, 0, &destroyed));
            handler.postEvent(new NumberedEvent(2000, 1, &destroyed));
            // A null event is ignored: it adds nothing to the counts and logs nothing.
            handler.postEvent(nullptr);
            handled = handler.handled;
        }
        // The wake-up went with the Qt side of the handler: nothing arrives for the gone handler.
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(output, "");
}

TEST_F(CVxPlatformEventHandlerTest, DelayedFunctionRunsOnceOnTheGuiThread)
{
    auto handler = std::make_unique<RecordingHandler>();
    int runs = 0;
    bool onGuiThread = false;
    // The captured locals must stay alive until the function has run, which the pump below waits
    // for.
    handler->delayFunction(20, [&] {
        ++runs;
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    EXPECT_EQ(runs, 0); // not before the GUI thread's loop runs

    ASSERT_TRUE(pumpGuiThreadUntil([&] { return runs > 0; }));
    EXPECT_TRUE(onGuiThread);
    // Gone from the table: the handler goes without a warning about unprocessed functions.
    EXPECT_EQ(debugOutputOf([&] { handler.reset(); }), "");
    EXPECT_EQ(runs, 1);
}

TEST_F(CVxPlatformEventHandlerTest, DestructionDropsPendingFunctionsWithAWarning)
{
    auto handler = std::make_unique<RecordingHandler>();
    int dropped = 0;
    // Both stay pending because the loop does not run before the reset, hence the 2 in the
    // warning.
    handler->delayFunction(0, [&] { ++dropped; });
    handler->delayFunction(1, [&] { ++dropped; });
    EXPECT_NE(
        debugOutputOf([&] { handler.reset(); }).find("There are 2 delayed function unprocessed!"), std::string::npos);

    // Timers fire in due order: once a later one has run, the dropped ones would have run before it.
    RecordingHandler sentinel;
    bool sentinelRan = false;
    // Due after 5 ms, later than the dropped functions with 0 and 1 ms.
    sentinel.delayFunction(5, [&] { sentinelRan = true; });
    const std::string output = debugOutputOf([&] { EXPECT_TRUE(pumpGuiThreadUntil([&] { return sentinelRan; })); });
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(output, "");
}

TEST_F(CVxPlatformEventHandlerTest, RunDelayedFuncReportsWhatItCannotFind)
{
    RecordingHandler handler;
    int goneId;
    {
        RecordingHandler gone;
        // Reading the id and then leaving the scope gives an id that was valid but no longer
        // belongs to a handler.
        goneId = gone.id();
    }
    // The first row has a live handler but a sequence number for which nothing was queued; the
    // second fails earlier, at the handler lookup.
    struct Case {
        int id;
        unsigned long long sequence;
        std::string message;
    } cases[] = {
        { handler.id(), 18446744073709551615ull, "Failed to find delayed function! id=18446744073709551615" },
        { goneId, 0, "RunDelayedFunc(): Failed to find platform event handler! id=" + std::to_string(goneId) },
    };
    for (const Case& c : cases) {
        const std::string output = debugOutputOf([&] { RunDelayedFunc(unsigned(c.id), c.sequence); });
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

TEST_F(CVxPlatformEventHandlerTest, HandlersGetConsecutiveIdsAndKeepTheirKind)
{
    RecordingHandler first;
    RecordingHandler second(3);
    // Holds only while no other handler is created between the two.
    EXPECT_EQ(second.id(), first.id() + 1);
    EXPECT_EQ(first.kind(), 0);
    EXPECT_EQ(second.kind(), 3);
}

TEST_F(CVxPlatformEventHandlerTest, AHandlerMadeOnAWorkerIsDeliveredOnTheGuiThread)
{
    std::unique_ptr<RecordingHandler> handler;
    std::thread worker([&] {
        // The creating thread has no event loop and ends before the pump, so delivery must not
        // depend on it.
        handler = std::make_unique<RecordingHandler>();
        handler->postEvent(new NumberedEvent(2000, 0));
    });
    worker.join();

    ASSERT_TRUE(pumpGuiThreadUntil([&] { return handler->handled.size() == 1; }));
    EXPECT_TRUE(handler->allOnGuiThread);
}

TEST_F(CVxPlatformEventHandlerTest, AWakeUpForAHandlerDestroyedOnAWorkerFindsNothing)
{
    std::atomic<int> destroyed { 0 };
    auto handler = std::make_unique<RecordingHandler>();
    // Saved now because the handler is gone by the time the log message is checked.
    const int id = handler->id();
    handler->postEvent(new NumberedEvent(2000, 0, &destroyed));
    std::thread worker([&] { handler.reset(); });
    worker.join();
    // The queued event is deleted during the destruction on the worker, before the GUI loop has
    // run again.
    EXPECT_EQ(destroyed, 1);

    // The Qt side was left to the GUI thread's loop, which still delivers the wake-up before deleting it.
    const std::string output = debugOutputOf([] { QCoreApplication::processEvents(); });
    EXPECT_NE(output.find("Failed to find platform event handler! id=" + std::to_string(id)), std::string::npos)
        << output;
}

// What a handler destroyed on a worker did, in order; outlives the handler.
struct DeliveryLog {
    std::mutex mutex;
    std::condition_variable changed;
    bool handling = false;
    bool destroying = false;
    std::vector<std::string> order;

    // The flag must be one of this log's own members, since the mutex protects those. Setting it
    // under the lock keeps a waiter from testing the old value and then missing the notification.
    void set(bool& flag)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            flag = true;
        }
        changed.notify_all();
    }
    // Returns at once if the flag is already set, and false if the time limit passes first, so a
    // broken handler fails the test instead of hanging it.
    bool waitFor(const bool& flag)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [&] { return flag; });
    }
    void record(const char* what)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        order.emplace_back(what);
    }
    bool hasRecords()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return !order.empty();
    }
};

// Its handleEvent goes on until its destruction has begun on another thread.
class SlowHandler : public CVxPlatformEventHandler {
public:
    explicit SlowHandler(DeliveryLog& log)
        : m_log(log)
    {
    }
    ~SlowHandler() override
    {
        // Announced before stopDelivery, which waits for the running handleEvent, and that in turn
        // waits for this flag. In the other order both sides would stand still until the time
        // limit.
        m_log.set(m_log.destroying);
        stopDelivery();
        m_log.record("destroyed");
    }

protected:
    void handleEvent(CVxEvent*) override
    {
        // Lets the destroyer start, so the destruction is sure to begin in the middle of this
        // delivery.
        m_log.set(m_log.handling);
        m_log.waitFor(m_log.destroying);
        m_log.record("handled");
    }

private:
    DeliveryLog& m_log;
};

TEST_F(CVxPlatformEventHandlerTest, DestructionOnAWorkerWaitsForTheRunningDelivery)
{
    DeliveryLog log;
    auto handler = std::make_unique<SlowHandler>(log);
    handler->postEvent(new CVxEvent(CVxEvent::User));
    std::thread destroyer([&] {
        log.waitFor(log.handling);
        handler.reset();
    });
    // The GUI thread enters handleEvent and signals, the worker begins the destruction and signals
    // back, handleEvent records and returns, and stopDelivery then lets the destructor record. Any
    // other order means that the destructor did not wait.
    EXPECT_TRUE(pumpGuiThreadUntil([&] { return log.hasRecords(); }));
    destroyer.join();
    EXPECT_EQ(log.order, (std::vector<std::string> { "handled", "destroyed" }));
}

// Destroys itself from its own handleEvent, which the contract forbids.
class SelfDestroyingHandler : public CVxPlatformEventHandler {
public:
    explicit SelfDestroyingHandler(std::unique_ptr<SelfDestroyingHandler>& self)
        : m_self(self)
    {
    }
    // Points to a variable of the test, because the count is read after the handler is gone. It
    // must be set before the first delivery.
    int* handledOut = nullptr;

protected:
    void handleEvent(CVxEvent*) override
    {
        // Counted before the reset, after which no member may be touched.
        ++*handledOut;
        m_self.reset();
    }

private:
    std::unique_ptr<SelfDestroyingHandler>& m_self;
};

TEST_F(CVxPlatformEventHandlerTest, AHandlerThatDestroysItselfEndsItsBatch)
{
    std::atomic<int> destroyed { 0 };
    int handled = 0;
    std::unique_ptr<SelfDestroyingHandler> handler;
    // The handler keeps a reference to the very pointer that will own it, so the pointer is
    // declared first and filled here.
    handler = std::make_unique<SelfDestroyingHandler>(handler);
    handler->handledOut = &handled;
    for (int number = 0; number < 3; ++number)
        handler->postEvent(new NumberedEvent(2000, number, &destroyed));

    const std::string output = debugOutputOf([&] { EXPECT_TRUE(pumpGuiThreadUntil([&] { return !handler; })); });
    EXPECT_EQ(handled, 1);
    // The first event is handled; the two behind it in the batch are deleted unhandled, and so is
    // nothing left over.
    EXPECT_EQ(destroyed, 3);
    EXPECT_NE(output.find("Destroyed by its own delivery"), std::string::npos) << output;
}

TEST_F(CVxPlatformEventHandlerTest, ADelayedFunctionMayDestroyItsHandler)
{
    auto handler = std::make_unique<RecordingHandler>();
    std::string seen;
    // The long text lives in heap memory owned by the capture, so reading it after the reset shows
    // that the function object was not destroyed along with the handler's table.
    handler->delayFunction(0, [&handler, &seen, text = std::string(100, 'x')] {
        handler.reset();
        seen = text; // the function's own captures outlive its handler
    });
    const std::string output = debugOutputOf([&] { EXPECT_TRUE(pumpGuiThreadUntil([&] { return !handler; })); });
    EXPECT_EQ(seen, std::string(100, 'x'));
    EXPECT_EQ(output, "");
}

TEST_F(CVxPlatformEventHandlerTest, DeliveriesMayCreateAndDestroyOtherHandlers)
{
    RecordingHandler outer;
    auto inner = std::make_unique<RecordingHandler>();
    std::unique_ptr<RecordingHandler> created;
    // Destroying and creating handlers in here changes the set of handlers while a delivery is
    // running. The new handler's event is delivered by the same pump.
    outer.onEvent = [&](CVxEvent*) {
        inner.reset();
        created = std::make_unique<RecordingHandler>();
        created->postEvent(new NumberedEvent(2001, 1));
    };
    outer.postEvent(new NumberedEvent(2000, 0));
    ASSERT_TRUE(pumpGuiThreadUntil([&] { return created && created->handled.size() == 1; }));
    EXPECT_EQ(created->handled, (std::vector<Handled> { { 2001, 1 } }));
}

} // namespace
