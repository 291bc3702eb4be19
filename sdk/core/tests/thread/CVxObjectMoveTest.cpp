#include "CVxObject.h"

#include "CVxEvent.h"
#include "CVxThread.h"
#include "VxThreadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vxtest;

TEST(CVxObjectMove, QueuedEventsFollowTheObjectInOrderAndWakeTheTarget)
{
    CVxWorker worker;
    auto recorder = std::make_unique<CVxRecorder>();
    for (int tag : { 1, 2, 3 })
        CVxObject::postEvent(recorder.get(), new CVxTaggedEvent(tag));
    recorder->moveToThread(&worker.thread);
    EXPECT_EQ(recorder->thread(), &worker.thread);

    // Nothing else is posted to the worker: only the move's wake-up gets the three delivered.
    CVxWaitableEvent delivered(true, false);
    CVxObject::postEvent(recorder.get(), new CVxFunctionEvent([&] { delivered.set(); }));
    ASSERT_TRUE(delivered.wait(kBoundedWaitMs));
    EXPECT_EQ(recorder->tags(), (std::vector<int> { 1, 2, 3 }));
    // The thread change is sent to the object before it moves.
    EXPECT_EQ(recorder->types().front(), CVxEvent::ThreadChange);
    ASSERT_TRUE(worker.run([&] { recorder.reset(); }));
}

TEST(CVxObjectMove, MovingToTheThreadItBelongsToChangesNothing)
{
    CVxRecorder recorder;
    recorder.moveToThread(CVxThread::currentThread());
    EXPECT_TRUE(recorder.types().empty());
}

TEST(CVxObjectMove, OnlyTheObjectsThreadMayMoveIt)
{
    CVxWorker worker;
    CVxRecorder recorder;
    testing::internal::CaptureStderr();
    CVxThread* caller = nullptr;
    std::thread([&] {
        caller = CVxThread::currentThread();
        recorder.moveToThread(&worker.thread);
    }).join();
    const std::string log = testing::internal::GetCapturedStderr();

    char expected[256];
    std::snprintf(expected, sizeof expected,
        "CVxObject::moveToThread: Current thread (%p) is not the object's thread (%p).\n"
        "Cannot move to target thread (%p)\n\n",
        static_cast<void*>(caller), static_cast<void*>(CVxThread::currentThread()), static_cast<void*>(&worker.thread));
    EXPECT_EQ(log, expected);
    EXPECT_EQ(recorder.thread(), CVxThread::currentThread());
    EXPECT_TRUE(recorder.types().empty());
}

TEST(CVxObjectMove, AnObjectOfNoThreadKeepsItsEventsUntilAThreadTakesIt)
{
    auto recorder = std::make_unique<CVxRecorder>();
    recorder->moveToThread(nullptr);
    EXPECT_EQ(recorder->thread(), nullptr);
    for (int tag : { 1, 2 })
        CVxObject::postEvent(recorder.get(), new CVxTaggedEvent(tag));

    CVxWorker worker;
    CVxWaitableEvent delivered(true, false);
    ASSERT_TRUE(worker.run([&] {
        recorder->moveToThread(CVxThread::currentThread());
        CVxObject::postEvent(recorder.get(), new CVxFunctionEvent([&] { delivered.set(); }));
    }));
    ASSERT_TRUE(delivered.wait(kBoundedWaitMs));
    EXPECT_EQ(recorder->tags(), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(recorder->thread(), &worker.thread);
    ASSERT_TRUE(worker.run([&] { recorder.reset(); }));
}

TEST(CVxObjectMove, AThreadObjectMayLiveInItsOwnThread)
{
    auto thread = std::make_unique<CVxThread>();
    auto recorder = std::make_unique<CVxRecorder>();
    recorder->moveToThread(thread.get());
    thread->moveToThread(thread.get());
    thread->start();
    ASSERT_TRUE(runIn(recorder.get(), [&] { EXPECT_EQ(thread->thread(), CVxThread::currentThread()); }));
    thread->quit();
    ASSERT_TRUE(thread->wait(kBoundedWaitMs));
    recorder.reset();
    thread.reset();
}

} // namespace
