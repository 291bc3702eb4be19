#include "CVxObject.h"

#include "CVxEvent.h"
#include "CVxReplyEvent.h"
#include "CVxThreadData_p.h"
#include "VxTextCodec.h"
#include "VxThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vxtest;

// The test thread is the SDK's main thread, an adopted thread without an event loop: its queue is
// delivered only by the explicit passes of these tests.
int queueLength()
{
    CVxPostedEventList& queue = CVxThreadData::current()->postedEvents;
    const std::lock_guard<std::mutex> lock(queue.mutex);
    return queue.size();
}

CVxString text(const char* utf8)
{
    return VxUtf8ToString(utf8, int(std::strlen(utf8)), nullptr);
}

// Each test leaves the test thread's queue empty, so that lengths can be read from 0. Events that
// other suites moved away with their objects leave empty slots until the thread's next pass, so a
// pass closes the queue up first.
class CVxObjectTest : public testing::Test {
protected:
    void SetUp() override { CVxObject::sendPostedEvents(); }
    void TearDown() override { EXPECT_EQ(queueLength(), 0); }
};

TEST_F(CVxObjectTest, DeliversPostedEventsInPostingOrderOnlyWhenItsThreadRunsAPass)
{
    CVxRecorder recorder;
    for (int tag : { 1, 2, 3 })
        CVxObject::postEvent(&recorder, new CVxTaggedEvent(tag));
    EXPECT_TRUE(recorder.tags().empty());
    CVxObject::sendPostedEvents();
    EXPECT_EQ(recorder.tags(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(queueLength(), 0);
}

TEST_F(CVxObjectTest, AnEventPostedDuringAPassArrivesInTheNextPass)
{
    CVxRecorder recorder;
    CVxObject::postEvent(
        &recorder, new CVxFunctionEvent([&] { CVxObject::postEvent(&recorder, new CVxTaggedEvent(2)); }));
    CVxObject::postEvent(&recorder, new CVxTaggedEvent(1));
    CVxObject::sendPostedEvents();
    EXPECT_EQ(recorder.tags(), std::vector<int> { 1 });
    CVxObject::sendPostedEvents();
    EXPECT_EQ(recorder.tags(), (std::vector<int> { 1, 2 }));
}

// A pass run from inside a delivery must leave the entries of the pass around it where they are:
// otherwise the outer pass goes on at shifted places, delivers an event posted after it began ahead
// of its elders, and drops another from the front unseen.
TEST_F(CVxObjectTest, APassInsideADeliveryKeepsTheOuterPassInStep)
{
    CVxRecorder recorder;
    CVxObject::postEvent(&recorder, new CVxFunctionEvent([&] {
        CVxObject::sendPostedEvents();
        for (int tag : { 3, 4, 5 })
            CVxObject::postEvent(&recorder, new CVxTaggedEvent(tag));
    }));
    CVxObject::postEvent(&recorder, new CVxTaggedEvent(2));
    CVxObject::sendPostedEvents();
    EXPECT_EQ(recorder.tags(), std::vector<int> { 2 });
    CVxObject::sendPostedEvents();
    EXPECT_EQ(recorder.tags(), (std::vector<int> { 2, 3, 4, 5 }));
}

TEST_F(CVxObjectTest, FilteredPassesDeliverOnlyTheirReceiverOrType)
{
    constexpr int kOtherType = CVxEvent::User + 50;
    CVxRecorder first;
    CVxRecorder second;
    CVxObject::postEvent(&first, new CVxTaggedEvent(1));
    CVxObject::postEvent(&second, new CVxTaggedEvent(2));
    CVxObject::postEvent(&first, new CVxTaggedEvent(3, kOtherType));
    CVxObject::postEvent(&second, new CVxTaggedEvent(4, kOtherType));

    CVxObject::sendPostedEvents(&second);
    EXPECT_EQ(second.types(), (std::vector<int> { kTaggedEvent, kOtherType }));
    EXPECT_TRUE(first.types().empty());
    CVxObject::sendPostedEvents(nullptr, kOtherType);
    EXPECT_EQ(first.types(), std::vector<int> { kOtherType });
    CVxObject::sendPostedEvents();
    EXPECT_EQ(first.types(), (std::vector<int> { kOtherType, kTaggedEvent }));
}

class CVxDispatchProbe : public CVxObject {
public:
    std::vector<std::string> calls;

protected:
    void timerEvent(CVxTimerEvent* event) override { calls.push_back("timer " + std::to_string(event->timerId())); }
    void customEvent(CVxEvent* event) override { calls.push_back("custom " + std::to_string(event->type())); }
};

TEST_F(CVxObjectTest, EventDispatchesByType)
{
    struct Case {
        int type;
        bool handled;
        const char* call; // null: neither handler
    } cases[] = {
        { CVxEvent::ThreadChange, true, nullptr },
        { 4, false, nullptr },
        { 500, false, nullptr },
        { 999, false, nullptr },
        { CVxEvent::User, true, "custom 1000" },
        { 65535, true, "custom 65535" },
    };
    for (const Case& c : cases) {
        CVxDispatchProbe probe;
        CVxEvent event(c.type);
        EXPECT_EQ(CVxObject::notify(&probe, &event), c.handled) << c.type;
        EXPECT_EQ(probe.calls, c.call ? std::vector<std::string> { c.call } : std::vector<std::string> {}) << c.type;
    }
    CVxDispatchProbe probe;
    CVxTimerEvent timer(42);
    EXPECT_TRUE(CVxObject::notify(&probe, &timer));
    EXPECT_EQ(probe.calls, std::vector<std::string> { "timer 42" });
}

TEST_F(CVxObjectTest, NullReceiversAreRefusedWithAWarning)
{
    std::atomic<int> destroyed { 0 };
    CVxEvent event(CVxEvent::User);
    testing::internal::CaptureStderr();
    CVxObject::postEvent(nullptr, new CVxCountedEvent(destroyed));
    EXPECT_TRUE(CVxObject::notify(nullptr, &event));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "CVxObject::postEvent: Unexpected null receiver\n"
        "CVxObject::notify: Unexpected null receiver\n");
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CVxObjectTest, RemovingPostedEventsDeletesThemUndelivered)
{
    constexpr int kOtherType = CVxEvent::User + 50;
    std::atomic<int> destroyed { 0 };
    CVxRecorder first;
    CVxRecorder second;
    CVxObject::postEvent(&first, new CVxCountedEvent(destroyed));
    CVxObject::postEvent(&second, new CVxCountedEvent(destroyed, kOtherType));
    CVxObject::postEvent(&first, new CVxCountedEvent(destroyed, kOtherType));
    CVxObject::postEvent(&second, new CVxTaggedEvent(7));

    CVxObject::removePostedEvents(&first, kOtherType);
    EXPECT_EQ(destroyed, 1);
    CVxObject::removePostedEvents(nullptr, kOtherType);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(queueLength(), 2); // closed up: no pass runs
    CVxObject::removePostedEvents(&first);
    EXPECT_EQ(destroyed, 3);
    CVxObject::sendPostedEvents();
    EXPECT_TRUE(first.types().empty());
    EXPECT_EQ(second.tags(), std::vector<int> { 7 });
}

TEST_F(CVxObjectTest, RemovingEventsWhileAPassRunsLeavesHolesAndKeepsTheQueueLength)
{
    std::atomic<int> destroyed { 0 };
    CVxRecorder recorder;
    CVxRecorder other;
    int lengthBefore = -1;
    int lengthAfter = -1;
    CVxObject::postEvent(&other, new CVxFunctionEvent([&] {
        lengthBefore = queueLength();
        CVxObject::removePostedEvents(&recorder, kTaggedEvent);
        lengthAfter = queueLength();
    }));
    CVxObject::postEvent(&recorder, new CVxCountedEvent(destroyed));
    CVxObject::postEvent(&other, new CVxTaggedEvent(1));
    CVxObject::postEvent(&recorder, new CVxCountedEvent(destroyed));
    CVxObject::sendPostedEvents();

    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(lengthBefore, 4);
    EXPECT_EQ(lengthAfter, 4);
    EXPECT_TRUE(recorder.types().empty());
    EXPECT_EQ(other.tags(), std::vector<int> { 1 });
    EXPECT_EQ(queueLength(), 0);
}

TEST_F(CVxObjectTest, ManyRemovedEventsAreAllDeleted)
{
    std::atomic<int> destroyed { 0 };
    CVxRecorder recorder;
    constexpr int kCount = 1000; // past the room kept without allocating
    for (int i = 0; i < kCount; ++i)
        CVxObject::postEvent(&recorder, new CVxCountedEvent(destroyed));
    CVxObject::removePostedEvents(nullptr);
    EXPECT_EQ(destroyed, kCount);
    EXPECT_EQ(queueLength(), 0);
}

TEST_F(CVxObjectTest, DeletingAQueuedEventTakesItOutOfTheQueue)
{
    CVxRecorder recorder;
    auto* posted = new CVxTaggedEvent(1);
    CVxObject::postEvent(&recorder, posted);
    CVxObject::postEvent(&recorder, new CVxTaggedEvent(2));
    delete posted;
    CVxObject::sendPostedEvents();
    EXPECT_EQ(recorder.tags(), std::vector<int> { 2 });
}

TEST_F(CVxObjectTest, DestroyingAnObjectDeletesItsQueuedEvents)
{
    std::atomic<int> destroyed { 0 };
    CVxRecorder survivor;
    {
        CVxRecorder doomed;
        CVxObject::postEvent(&doomed, new CVxCountedEvent(destroyed));
        CVxObject::postEvent(&survivor, new CVxTaggedEvent(1));
        CVxObject::postEvent(&doomed, new CVxCountedEvent(destroyed));
    }
    EXPECT_EQ(destroyed, 2);
    CVxObject::sendPostedEvents();
    EXPECT_EQ(survivor.tags(), std::vector<int> { 1 });
}

TEST_F(CVxObjectTest, AReplyEventRemovedUndeliveredReleasesItsSender)
{
    CVxRecorder recorder;
    CVxWaitableEvent sender(false, false);
    CVxObject::postEvent(&recorder, new CVxReplyEvent(CVxEvent::User, &sender));
    EXPECT_FALSE(sender.wait(0));
    CVxObject::removePostedEvents(&recorder);
    EXPECT_TRUE(sender.wait(0));
}

TEST_F(CVxObjectTest, TwoDeleteLaterCallsDeleteTheObjectOnce)
{
    std::atomic<int> destroyed { 0 };
    auto* object = new CVxRecorder(&destroyed);
    object->deleteLater();
    object->deleteLater();
    EXPECT_EQ(queueLength(), 1); // the second was dropped at posting
    CVxObject::sendPostedEvents(nullptr, CVxEvent::DeferredDelete);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CVxObjectTest, DeleteLaterOutsideAnyDeliveryWaitsForAPassThatMayCarryItOut)
{
    std::atomic<int> destroyed { 0 };
    auto* object = new CVxRecorder(&destroyed);
    object->deleteLater();
    for (int pass = 0; pass < 3; ++pass)
        CVxObject::sendPostedEvents();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(queueLength(), 1);

    // A pass run inside a delivery carries it out.
    CVxRecorder runner;
    CVxObject::postEvent(&runner, new CVxFunctionEvent([] { CVxObject::sendPostedEvents(); }));
    CVxObject::sendPostedEvents();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CVxObjectTest, DeleteLaterInsideADeliveryWaitsUntilThatDeliveryHasReturned)
{
    std::atomic<int> destroyed { 0 };
    auto* object = new CVxRecorder(&destroyed);
    int destroyedInside = -1;
    CVxObject::postEvent(object, new CVxFunctionEvent([&] {
        object->deleteLater();
        CVxObject::sendPostedEvents(); // a pass at the level it was posted from leaves it
        destroyedInside = destroyed;
    }));
    CVxObject::sendPostedEvents();
    EXPECT_EQ(destroyedInside, 0);
    EXPECT_EQ(destroyed, 0);
    CVxObject::sendPostedEvents();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CVxObjectTest, SendPostedEventsRefusesAReceiverOfAnotherThread)
{
    CVxWorker worker;
    CVxRecorder* remote = worker.recorder.get();
    testing::internal::CaptureStderr();
    CVxObject::sendPostedEvents(remote);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "CVxObject::sendPostedEvents: Cannot send posted events for objects in another thread\n");
}

TEST_F(CVxObjectTest, KeepsANameAndTellsNullFromEmpty)
{
    CVxObject object;
    EXPECT_TRUE(object.objectName().isNull());
    object.setObjectName(text("Video Source Thread"));
    EXPECT_EQ(object.objectName(), text("Video Source Thread"));
    object.setObjectName(CVxString());
    EXPECT_TRUE(object.objectName().isNull());
}

TEST_F(CVxObjectTest, BelongsToTheThreadThatCreatedIt)
{
    CVxObject here;
    EXPECT_EQ(here.thread(), CVxThread::currentThread());
    CVxWorker worker;
    CVxThread* createdIn = nullptr;
    std::unique_ptr<CVxObject> there;
    ASSERT_TRUE(worker.run([&] {
        there = std::make_unique<CVxObject>();
        createdIn = CVxThread::currentThread();
    }));
    EXPECT_EQ(createdIn, &worker.thread);
    EXPECT_EQ(there->thread(), &worker.thread);
    ASSERT_TRUE(worker.run([&] { there.reset(); }));
}

} // namespace
