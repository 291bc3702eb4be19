#include "CVxThread.h"

#include "CVxThreadData_p.h"
#include "CVxThreadStorage.h"
#include "VxThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vxtest;

TEST(CVxAdoptedThread, TheThreadThatRanTheStartUpCodeIsTheMainThread)
{
    CVxThread* main = CVxThreadData::mainThread();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(CVxThread::currentThread(), main);
    CVxThread* foreign = nullptr;
    bool mainFinished = true;
    std::thread([&] {
        foreign = CVxThread::currentThread();
        mainFinished = main->wait(0);
    }).join();
    EXPECT_NE(foreign, nullptr);
    EXPECT_NE(foreign, main);
    EXPECT_FALSE(mainFinished);
    EXPECT_EQ(CVxThreadData::mainThread(), main);
}

TEST(CVxAdoptedThread, ObjectsOfAnAdoptedThreadCannotStartTimers)
{
    CVxObject here;
    testing::internal::CaptureStderr();
    EXPECT_EQ(here.startTimer(10), 0);
    std::thread([] {
        CVxObject there;
        EXPECT_EQ(there.startTimer(10), 0);
    }).join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "CVxObject::startTimer: Timers can only be used with threads started with CVxThread\n"
        "CVxObject::startTimer: Timers can only be used with threads started with CVxThread\n");
}

TEST(CVxAdoptedThread, EventsToItsObjectsWaitUntilTheThreadDeliversThemItself)
{
    std::unique_ptr<CVxRecorder> recorder;
    CVxWaitableEvent created(true, false);
    CVxWaitableEvent posted(true, false);
    std::vector<int> before;
    std::vector<int> after;
    std::thread foreign([&] {
        recorder = std::make_unique<CVxRecorder>();
        created.set();
        posted.wait(kBoundedWaitMs);
        before = recorder->tags();
        CVxObject::sendPostedEvents();
        after = recorder->tags();
        recorder.reset();
    });
    ASSERT_TRUE(created.wait(kBoundedWaitMs));
    CVxObject::postEvent(recorder.get(), new CVxTaggedEvent(1));
    posted.set();
    foreign.join();
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(after, std::vector<int> { 1 });
}

std::atomic<unsigned> g_destroyedOn { 0 };
CVxWaitableEvent* g_valueDestroyed = nullptr;

void noteValueDestroyed(void* value)
{
    g_destroyedOn = CVxThread::currentThreadId();
    delete static_cast<int*>(value);
    g_valueDestroyed->set();
}

TEST(CVxAdoptedThread, AForeignThreadThatEndsIsFinishedByTheWatcher)
{
    CVxWaitableEvent destroyed(true, false);
    g_valueDestroyed = &destroyed;
    CVxThreadStorage storage(noteValueDestroyed);
    std::unique_ptr<CVxObject> survivor;
    CVxThread* adopted = nullptr;
    unsigned foreignId = 0;
    std::thread([&] {
        adopted = CVxThread::currentThread();
        foreignId = CVxThread::currentThreadId();
        storage.set(new int(1));
        survivor = std::make_unique<CVxObject>(); // keeps the thread's data and object alive
    }).join();

    ASSERT_TRUE(adopted->wait(kBoundedWaitMs));
    ASSERT_TRUE(destroyed.wait(kBoundedWaitMs));
    EXPECT_NE(g_destroyedOn, foreignId);
    EXPECT_EQ(survivor->thread(), adopted);
    survivor.reset(); // the last reference: the data and the adopted thread object go now
}

TEST(CVxAdoptedThread, AForeignThreadWithoutObjectsLeavesNothingBehind)
{
    CVxWaitableEvent destroyed(true, false);
    g_valueDestroyed = &destroyed;
    CVxThreadStorage storage(noteValueDestroyed);
    std::thread([&] { storage.set(new int(1)); }).join();
    EXPECT_TRUE(destroyed.wait(kBoundedWaitMs));
}

TEST(CVxAdoptedThread, EveryOneOfManyForeignThreadsAliveAtOnceIsNoticedWhenItEnds)
{
    constexpr int kThreads = 70;
    CVxWaitableEvent release(true, false);
    std::vector<std::unique_ptr<CVxObject>> objects(kThreads);
    std::vector<CVxThread*> adopted(kThreads);
    std::vector<std::thread> threads;
    std::atomic<int> alive { 0 };
    CVxWaitableEvent allAlive(true, false);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            objects[i] = std::make_unique<CVxObject>();
            adopted[i] = CVxThread::currentThread();
            if (++alive == kThreads)
                allAlive.set();
            release.wait(kBoundedWaitMs);
        });
    }
    ASSERT_TRUE(allAlive.wait(kBoundedWaitMs));
    for (CVxThread* thread : adopted)
        EXPECT_FALSE(thread->wait(0));
    release.set();
    for (std::thread& thread : threads)
        thread.join();
    for (CVxThread* thread : adopted)
        EXPECT_TRUE(thread->wait(kBoundedWaitMs));
    objects.clear();
}

} // namespace
