// Many threads at once on the same objects and threads, for the ThreadSanitizer run. Each test is
// bounded in rounds; every wait is bounded too.
#include "CVxObject.h"

#include "CVxEvent.h"
#include "CVxThread.h"
#include "CVxThreadStorage.h"
#include "VxThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace vxtest;

// The two types must differ from each other, because the handlers pick their branch, and with it
// the cast, by type alone.
constexpr int kSequenced = CVxEvent::User + 10;
constexpr int kHop = CVxEvent::User + 11;

class CVxSequencedEvent : public CVxEvent {
public:
    CVxSequencedEvent(int sender, int sequence)
        : CVxEvent(kSequenced)
        , sender(sender)
        , sequence(sequence)
    {
    }
    const int sender;
    const int sequence;
};

// Checks that the events of each sender arrive in their order, and says when all have arrived.
// Delivered by one thread at a time: the thread it belongs to at that moment.
class CVxSequenceChecker : public CVxObject {
public:
    // Gives each sender a slot that starts at 0, so senders must be numbered from 0 to senders -
    // 1. The total must equal the number of sequenced events posted, or allReceived is never set.
    CVxSequenceChecker(int senders, int total)
        : m_next(std::size_t(senders), 0)
        , m_total(total)
    {
    }

    // The counters are atomic because the delivering thread writes them while the test's thread
    // may read them.
    std::atomic<int> outOfOrder { 0 };
    std::atomic<int> received { 0 };
    // Manual reset, so a wait that begins after the last event has arrived still succeeds.
    CVxWaitableEvent allReceived { true, false };

protected:
    void customEvent(CVxEvent* event) override
    {
        if (event->type() != kSequenced)
            return;
        const auto* sequenced = static_cast<CVxSequencedEvent*>(event);
        // The slot counts arrivals and so holds the next sequence expected. After 0 and 1 it is 2;
        // if 3 comes next, that is one mismatch and the slot goes to 3, so a late 2 is a second
        // mismatch.
        if (m_next[std::size_t(sequenced->sender)]++ != sequenced->sequence)
            ++outOfOrder;
        // Comes after the order check, so whoever has waited for allReceived reads the final
        // outOfOrder. The equality holds for one delivery only, the last one.
        if (++received == m_total)
            allReceived.set();
    }

private:
    // Has no lock. It relies on deliveries coming one at a time, and on a move between threads
    // making the old thread's writes visible to the new one.
    std::vector<int> m_next;
    const int m_total;
};

// Posts `count` sequenced events from each of `senders` threads to the receiver at once.
void postFromManyThreads(CVxObject* receiver, int senders, int count)
{
    std::vector<std::thread> threads;
    for (int sender = 0; sender < senders; ++sender) {
        // Captures by value, so each thread keeps its own sender number while the loop goes on.
        threads.emplace_back([=] {
            for (int sequence = 0; sequence < count; ++sequence)
                CVxObject::postEvent(receiver, new CVxSequencedEvent(sender, sequence));
        });
    }
    // After the joins every event has been posted, but not necessarily delivered; callers wait on
    // allReceived for that.
    for (std::thread& thread : threads)
        thread.join();
}

TEST(CVxThreadStress, ManyThreadsPostingToOneObjectKeepEachSendersOrder)
{
    constexpr int kSenders = 8;
    constexpr int kCount = 2000;
    CVxWorker worker;
    auto checker = std::make_unique<CVxSequenceChecker>(kSenders, kSenders * kCount);
    checker->moveToThread(&worker.thread);
    postFromManyThreads(checker.get(), kSenders, kCount);
    ASSERT_TRUE(checker->allReceived.wait(kBoundedWaitMs));
    EXPECT_EQ(checker->outOfOrder, 0);
    // Destroys the checker on the thread it belongs to, where no delivery to it can be under way
    // at the same moment.
    ASSERT_TRUE(worker.run([&] { checker.reset(); }));
}

// Moves itself to the other of two threads each time it gets a hop, while others post to it.
class CVxHopper : public CVxSequenceChecker {
public:
    // Takes the number of hop events to handle, not of moves: the last hop only sets hopsDone, so
    // 300 hops make 299 moves.
    CVxHopper(CVxThread* a, CVxThread* b, int hops, int senders, int total)
        : CVxSequenceChecker(senders, total)
        , m_threads { a, b }
        , m_hopsLeft(hops)
    {
    }

    CVxWaitableEvent hopsDone { true, false };

protected:
    void customEvent(CVxEvent* event) override
    {
        if (event->type() != kHop) {
            CVxSequenceChecker::customEvent(event);
            return;
        }
        if (--m_hopsLeft == 0) {
            hopsDone.set();
            return;
        }
        // The hop travels with the object; the move is the handler's last use of it.
        postEvent(this, new CVxEvent(kHop));
        moveToThread(thread() == m_threads[0] ? m_threads[1] : m_threads[0]);
    }

private:
    // Borrowed pointers: both threads must outlive the hopping.
    CVxThread* const m_threads[2];
    int m_hopsLeft;
};

TEST(CVxThreadStress, MovesBetweenTwoThreadsBothWaysRaceWithPosting)
{
    constexpr int kSenders = 4;
    constexpr int kCount = 1000;
    constexpr int kHops = 300;
    CVxWorker a;
    CVxWorker b;
    // Two hoppers in opposite phase: moves from a to b and from b to a happen at once.
    std::unique_ptr<CVxHopper> hoppers[2];
    for (int i = 0; i < 2; ++i) {
        hoppers[i] = std::make_unique<CVxHopper>(&a.thread, &b.thread, kHops, kSenders, kSenders * kCount);
        hoppers[i]->moveToThread(i == 0 ? &a.thread : &b.thread);
        // One hop starts the chain. The handler posts the next one itself, so a hopper has at most
        // one hop pending and m_hopsLeft needs no lock.
        CVxObject::postEvent(hoppers[i].get(), new CVxEvent(kHop));
    }
    // Runs beside the call below, so eight threads post while both hoppers move.
    std::thread second([&] { postFromManyThreads(hoppers[1].get(), kSenders, kCount); });
    postFromManyThreads(hoppers[0].get(), kSenders, kCount);
    second.join();
    for (std::unique_ptr<CVxHopper>& hopper : hoppers) {
        // Once hopsDone is set the hopper stays in its thread, and once allReceived is set too,
        // none of its test events is pending. Only then is it given up for deletion.
        ASSERT_TRUE(hopper->hopsDone.wait(kBoundedWaitMs));
        ASSERT_TRUE(hopper->allReceived.wait(kBoundedWaitMs));
        EXPECT_EQ(hopper->outOfOrder, 0);
        // Carried out by whichever thread the hopper ended in, as it finishes.
        hopper.release()->deleteLater();
    }
}

TEST(CVxThreadStress, DeleteLaterFromManyThreadsDeletesEachObjectOnceInItsThread)
{
    constexpr int kObjects = 200;
    constexpr int kThreads = 4;
    std::atomic<int> destroyed { 0 };
    {
        // The inner scope ends the worker's thread before the final count is read.
        CVxWorker worker;
        std::vector<CVxRecorder*> objects;
        // Created on the worker, so that the objects belong to its thread and not to the test's.
        ASSERT_TRUE(worker.run([&] {
            for (int i = 0; i < kObjects; ++i)
                objects.push_back(new CVxRecorder(&destroyed));
        }));
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (CVxRecorder* object : objects) {
                    CVxObject::postEvent(object, new CVxTaggedEvent(t));
                    // Each object gets four of these calls, and other threads may still post to it
                    // after the first. That works only because the object stays alive until its
                    // thread finishes.
                    object->deleteLater();
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(destroyed, 0);
    }
    // Four requests for each of 200 objects must give 200 deletions, not 800.
    EXPECT_EQ(destroyed, kObjects);
}

// destroyForeignValue is given nothing but the value, so it reaches the test's count and event
// through these globals. They must be set before the first thread stores a value.
std::atomic<int> g_foreignValuesDestroyed { 0 };
CVxWaitableEvent* g_allForeignValuesDestroyed = nullptr;
int g_foreignValuesExpected = 0;

// May run on several exiting threads at once; the atomic increment lets just one of them see the
// expected count and set the event.
void destroyForeignValue(void* value)
{
    delete static_cast<int*>(value);
    if (++g_foreignValuesDestroyed == g_foreignValuesExpected)
        g_allForeignValuesDestroyed->set();
}

TEST(CVxThreadStress, ForeignThreadsThatUseObjectsAndExitAreAllCleanedUp)
{
    constexpr int kRounds = 8;
    constexpr int kThreads = 8;
    CVxWaitableEvent allDestroyed(true, false);
    g_foreignValuesDestroyed = 0;
    g_foreignValuesExpected = kRounds * kThreads;
    g_allForeignValuesDestroyed = &allDestroyed;
    CVxThreadStorage storage(destroyForeignValue);
    CVxWorker worker;
    auto checker = std::make_unique<CVxSequenceChecker>(kRounds * kThreads, kRounds * kThreads * 10);
    checker->moveToThread(&worker.thread);

    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The sender number is worked out as the thread is created and is unique over all
            // rounds: round 2 with t 3 gives 2 * 8 + 3 = 19.
            threads.emplace_back([&, sender = round * kThreads + t] {
                CVxRecorder local;
                CVxObject::postEvent(&local, new CVxTaggedEvent(sender));
                // No event loop runs on this thread, so it delivers its own posted events before
                // the local object goes.
                CVxObject::sendPostedEvents();
                for (int sequence = 0; sequence < 10; ++sequence)
                    CVxObject::postEvent(checker.get(), new CVxSequencedEvent(sender, sequence));
                // Left in the storage on purpose: the thread's exit has to destroy it.
                storage.set(new int(sender));
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    ASSERT_TRUE(allDestroyed.wait(kBoundedWaitMs));
    ASSERT_TRUE(checker->allReceived.wait(kBoundedWaitMs));
    EXPECT_EQ(checker->outOfOrder, 0);
    ASSERT_TRUE(worker.run([&] { checker.reset(); }));
}

TEST(CVxThreadStress, ThreadsStartAndStopOverAndOverOnManyThreadsAtOnce)
{
    constexpr int kOwners = 4;
    constexpr int kCycles = 40;
    std::atomic<int> failures { 0 };
    std::vector<std::thread> owners;
    for (int o = 0; o < kOwners; ++o) {
        owners.emplace_back([&] {
            CVxThread thread;
            CVxRecorder recorder;
            recorder.moveToThread(&thread);
            for (int cycle = 0; cycle < kCycles; ++cycle) {
                thread.start();
                // Even cycles prove that the loop ran before the quit; odd cycles quit straight
                // after the start.
                if (cycle % 2 == 0 && !runIn(&recorder, [] {}))
                    ++failures;
                thread.quit(); // on odd cycles often before the loop has started
                // The thread must have finished before the next cycle, since a start on a running
                // thread does nothing.
                if (!thread.wait(kBoundedWaitMs))
                    ++failures;
            }
        });
    }
    for (std::thread& owner : owners)
        owner.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
