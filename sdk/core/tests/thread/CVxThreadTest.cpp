/*
 * Runs real threads through their life: start, quit, wait, restart, and what is cleaned up as they
 * finish. Most tests hand a function to the thread through its event loop and assert that it ran,
 * then compare what it wrote into the test's locals. CVxScriptedThread replaces the thread's body
 * where a test must act before, after or without the loop. Results are read after such a run or
 * after a wait has succeeded, so the thread is no longer writing them.
 */
#include "CVxThread.h"

#include "CVxThreadStorage.h"
#include "VxTextCodec.h"
#include "VxThreadTestSupport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vxtest;

// Needs a null-terminated string; the length passed on is in bytes, not characters.
CVxString text(const char* utf8)
{
    return VxUtf8ToString(utf8, int(std::strlen(utf8)), nullptr);
}

// A thread whose body is given by the test; calling CVxThread::run from it runs the event loop.
class CVxScriptedThread : public CVxThread {
public:
    explicit CVxScriptedThread(std::function<void(CVxScriptedThread&)> body)
        : m_body(std::move(body))
    {
    }
    // The qualified call goes past the override below; a plain run() would enter m_body again and
    // recurse.
    void runEventLoop() { CVxThread::run(); }

protected:
    void run() override { m_body(*this); }

private:
    // Called once per start, so a restarted thread runs the same body again. What the body
    // captures by reference must outlive the thread.
    std::function<void(CVxScriptedThread&)> m_body;
};

TEST(CVxThread, RunsItsObjectsEventsOnItsOwnThreadUntilQuit)
{
    CVxWorker worker;
    CVxThread* current = nullptr;
    unsigned id = 0;
    ASSERT_TRUE(worker.run([&] {
        current = CVxThread::currentThread();
        id = CVxThread::currentThreadId();
    }));
    EXPECT_EQ(current, &worker.thread);
    EXPECT_NE(id, CVxThread::currentThreadId());
    worker.thread.quit();
    EXPECT_TRUE(worker.thread.wait(kBoundedWaitMs));
}

TEST(CVxThread, StartOnARunningThreadDoesNothingAndAFinishedThreadStartsAgain)
{
    CVxWorker worker;
    unsigned firstId = 0;
    ASSERT_TRUE(worker.run([&] { firstId = CVxThread::currentThreadId(); }));
    worker.thread.start();
    unsigned sameId = 0;
    // The same id as before shows that the second start made no new thread.
    ASSERT_TRUE(worker.run([&] { sameId = CVxThread::currentThreadId(); }));
    EXPECT_EQ(sameId, firstId);

    // The thread must have ended first, or the start below would do nothing, as the one above did.
    worker.stop();
    worker.thread.start();
    bool ranAgain = false;
    ASSERT_TRUE(worker.run([&] { ranAgain = CVxThread::currentThread() == &worker.thread; }));
    EXPECT_TRUE(ranAgain);
}

TEST(CVxThread, AQuitBeforeTheLoopStartsEndsRunAtOnceAndIsThenForgotten)
{
    // Keeps the body in front of its loop until the quit has been made, so the order does not
    // depend on timing.
    CVxWaitableEvent gate(true, false);
    CVxScriptedThread thread([&](CVxScriptedThread& self) {
        gate.wait(kBoundedWaitMs);
        self.runEventLoop();
    });
    CVxRecorder recorder;
    recorder.moveToThread(&thread);
    thread.start();
    thread.quit();
    gate.set();
    ASSERT_TRUE(thread.wait(kBoundedWaitMs)); // the quit was the only one

    // The gate is still set, so the body goes straight to the loop. A remembered quit would end
    // that loop, and the wait below would not answer false.
    thread.start();
    EXPECT_TRUE(runIn(&recorder, [] {}));
    EXPECT_FALSE(thread.wait(0));
    thread.quit();
    EXPECT_TRUE(thread.wait(kBoundedWaitMs));
}

TEST(CVxThread, WaitAnswersAtOnceForANeverStartedThreadAndTimesOutOnABusyOneForEveryWaiter)
{
    CVxThread idle;
    EXPECT_TRUE(idle.wait(0));
    EXPECT_TRUE(idle.wait());

    CVxWorker worker;
    // Keeps the worker inside a delivery, so the quit cannot end the loop until release() is
    // called.
    CVxHeldDelivery held(worker.recorder.get());
    ASSERT_TRUE(held.holding());
    worker.thread.quit();
    EXPECT_FALSE(worker.thread.wait(0));
    EXPECT_FALSE(worker.thread.wait(1));
    // Each of the three may begin to wait before or after the release; both ways must answer true.
    std::vector<std::future<bool>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::async(std::launch::async, [&] { return worker.thread.wait(kBoundedWaitMs); }));
    held.release();
    for (std::future<bool>& waiter : waiters)
        EXPECT_TRUE(waiter.get());
    EXPECT_TRUE(worker.thread.wait(0));
}

TEST(CVxThread, AThreadThatWaitsOnItselfIsRefused)
{
    CVxWorker worker;
    // Starts as true, so that the false expected below can only come from the wait.
    bool answer = true;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(worker.run([&] { answer = worker.thread.wait(); }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CVxThread::wait: Thread tried to wait on itself\n");
    EXPECT_FALSE(answer);
}

TEST(CVxThread, RunningTheLoopAgainFromInsideItIsRefused)
{
    CVxScriptedThread thread([](CVxScriptedThread& self) { self.runEventLoop(); });
    CVxRecorder recorder;
    recorder.moveToThread(&thread);
    thread.start();
    testing::internal::CaptureStderr();
    // The function is delivered by the running loop, so this call is nested in it. The refusal
    // returns, the function completes, and the outer loop runs on until the quit.
    ASSERT_TRUE(runIn(&recorder, [&] { thread.runEventLoop(); }));
    const std::string log = testing::internal::GetCapturedStderr();
    // The address differs from run to run, hence the pattern; a full match also rules out any
    // other output.
    EXPECT_TRUE(testing::internal::RE::FullMatch(
        log, testing::internal::RE("CVxThreadData::exec: instance 0x[0-9a-f]+ has already called exec\\(\\)\n")))
        << log;
    thread.quit();
    EXPECT_TRUE(thread.wait(kBoundedWaitMs));
}

int niceOfCallingThread()
{
    // On Linux, PRIO_PROCESS with 0 gives the nice value of the calling thread, not of the whole
    // process.
    return getpriority(PRIO_PROCESS, 0);
}

int niceOfThreadStartedWith(int priority)
{
    int nice = 0;
    CVxScriptedThread thread([&](CVxScriptedThread&) { nice = niceOfCallingThread(); });
    thread.start(priority);
    EXPECT_TRUE(thread.wait(kBoundedWaitMs));
    return nice;
}

TEST(CVxThread, StartsAtTheGivenPriorityOrInheritsTheCallers)
{
    // A creator below the normal priority tells inheriting apart from the normal priority.
    std::thread([] {
        // Raising the nice value affects only this temporary thread, which matters because an
        // unprivileged thread may be unable to lower it again.
        const int own = niceOfCallingThread() + 2;
        ASSERT_EQ(setpriority(PRIO_PROCESS, 0, own), 0);
        for (int priority : { 7, 9, -1 })
            EXPECT_EQ(niceOfThreadStartedWith(priority), own) << "priority " << priority;
        // Nice values end at 19, so a creator too close to that leaves no room for a lower
        // priority to show.
        if (own <= 17) {
            EXPECT_GT(niceOfThreadStartedWith(CVxThread::IdlePriority), own);
        }
    }).join();
}

// Measures the live thread's own stack and answers 0 if its attributes cannot be read.
std::size_t stackSizeOfCallingThread()
{
    std::size_t size = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

TEST(CVxThread, AStackSizeSetWhileRunningCountsFromTheNextStart)
{
    std::size_t stack = 0;
    CVxWaitableEvent release(true, false);
    CVxScriptedThread thread([&](CVxScriptedThread&) {
        stack = stackSizeOfCallingThread();
        release.wait(kBoundedWaitMs);
    });
    // The body waits for the release, so the thread is certain to be running when the size is set.
    thread.start();
    testing::internal::CaptureStderr();
    thread.setStackSize(0x20000);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "CVxThread: cannot change stack size while the thread is running!\n");
    release.set();
    ASSERT_TRUE(thread.wait(kBoundedWaitMs));
    // Copied before the second run overwrites stack. The new size came too late for the first run,
    // so this is the default.
    const std::size_t systemDefault = stack;

    thread.start();
    ASSERT_TRUE(thread.wait(kBoundedWaitMs));
    // The limit is 8 * 0x20000, or 1 MiB. Above it, half the default is more than 512 KiB, well
    // clear of the 128 KiB asked for.
    if (systemDefault <= 8u * 0x20000)
        GTEST_SKIP() << "the default stack is too small to tell apart";
    // Allows the measured size to fall up to 0x8000 bytes short of the size asked for.
    EXPECT_GE(stack, 0x20000u - 0x8000u);
    EXPECT_LT(stack, systemDefault / 2);
}

TEST(CVxThread, GivesItsNameToDebuggers)
{
    char name[16] = {};
    CVxScriptedThread thread([&](CVxScriptedThread&) { pthread_getname_np(pthread_self(), name, sizeof name); });
    thread.setObjectName(text("Video Source Thread"));
    thread.start();
    ASSERT_TRUE(thread.wait(kBoundedWaitMs));
    // Linux keeps 15 characters and a terminating null, so the last four of the 19 are cut off.
    EXPECT_STREQ(name, "Video Source Th");
}

TEST(CVxThread, DeferredDeletesFromOtherThreadsAreCarriedOutInTheThreadAsItFinishes)
{
    CVxWorker worker;
    std::atomic<int> destroyed { 0 };
    std::atomic<unsigned> destroyedOn { 0 };
    CVxRecorder* object = nullptr;
    ASSERT_TRUE(worker.run([&] { object = new CVxRecorder(&destroyed); }));
    unsigned workerId = 0;
    ASSERT_TRUE(worker.run([&] { workerId = CVxThread::currentThreadId(); }));
    CVxObject::postEvent(object, new CVxFunctionEvent([&] { destroyedOn = CVxThread::currentThreadId(); }));
    object->deleteLater();
    // Each run is a full trip through the worker's loop, which gives a deletion made too early the
    // chance to show.
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_TRUE(worker.run([] {}));
    EXPECT_EQ(destroyed, 0);

    worker.stop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(destroyedOn, workerId);
}

TEST(CVxThread, ADeleteLaterInItsBodyOutsideTheLoopWaitsForTheFinish)
{
    std::atomic<int> destroyed { 0 };
    // Starts at -1, so a 0 proves that the body got past its loop and looked.
    std::atomic<int> destroyedBeforeTheLoopEnded { -1 };
    CVxScriptedThread thread([&](CVxScriptedThread& self) {
        (new CVxRecorder(&destroyed))->deleteLater();
        self.runEventLoop();
        destroyedBeforeTheLoopEnded = destroyed.load();
    });
    CVxRecorder recorder;
    recorder.moveToThread(&thread);
    thread.start();
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_TRUE(runIn(&recorder, [] {}));
    thread.quit();
    ASSERT_TRUE(thread.wait(kBoundedWaitMs));
    EXPECT_EQ(destroyedBeforeTheLoopEnded, 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(CVxThread, OtherEventsLeftWhenTheThreadFinishesAreDeletedUndelivered)
{
    std::atomic<int> destroyed { 0 };
    {
        CVxWorker worker;
        // While this delivery is held, the event posted next stays queued behind it. The quit is
        // made before the release, so the loop ends without reaching that event.
        CVxHeldDelivery held(worker.recorder.get());
        ASSERT_TRUE(held.holding());
        CVxObject::postEvent(worker.recorder.get(), new CVxCountedEvent(destroyed));
        worker.thread.quit();
        held.release();
        worker.stop();
        // The move to the thread and the held function are all the recorder saw; the counted event
        // is missing.
        EXPECT_EQ(worker.recorder->types(), (std::vector<int> { CVxEvent::ThreadChange, kFunctionEvent }));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

std::atomic<unsigned> g_storageDestroyedOn { 0 };

void noteStorageDestroyed(void* value)
{
    g_storageDestroyedOn = CVxThread::currentThreadId();
    delete static_cast<int*>(value);
}

TEST(CVxThread, ItsStorageValuesAreDestroyedOnItAsItFinishes)
{
    // A global keeps its value when the tests are repeated in one process, so it is cleared here.
    g_storageDestroyedOn = 0;
    // Declared before the worker, so it is destroyed after it and outlasts the thread that holds a
    // value.
    CVxThreadStorage storage(noteStorageDestroyed);
    CVxWorker worker;
    unsigned workerId = 0;
    ASSERT_TRUE(worker.run([&] {
        workerId = CVxThread::currentThreadId();
        storage.set(new int(1));
    }));
    EXPECT_EQ(g_storageDestroyedOn, 0u);
    worker.stop();
    EXPECT_EQ(g_storageDestroyedOn, workerId);
}

TEST(CVxThread, CanGiveItsThreadQtsPerThreadStateForItsLife)
{
    // QCoreApplication keeps references to argc and argv, which must stay valid as long as it
    // exists.
    static int argc = 1;
    static char name[] = "sdk_core_tests";
    static char* argv[] = { name, nullptr };
    QCoreApplication application(argc, argv);

    for (bool withQtLoop : { false, true }) {
        CVxWorker worker;
        // The worker's thread is already running, so it is stopped first and the option set before
        // the next start.
        worker.stop();
        worker.thread.createQEventLoop = withQtLoop;
        worker.thread.start();
        // Starts as the opposite of what is expected, so the check cannot pass unless the function
        // has written it.
        bool hasDispatcher = !withQtLoop;
        ASSERT_TRUE(worker.run([&] { hasDispatcher = QThread::currentThread()->eventDispatcher() != nullptr; }));
        EXPECT_EQ(hasDispatcher, withQtLoop);
    }
}

TEST(CVxThread, MsleepSleepsAtLeastTheTimeAsked)
{
    const auto before = std::chrono::steady_clock::now();
    CVxThread::msleep(20);
    // Only the lower bound is checked, as a loaded machine may sleep longer; the steady clock
    // cannot be set back in between.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
}

TEST(CVxThreadDeathTest, AnExceptionOutOfAHandlerEndsTheProcess)
{
    // This style runs the test program anew for the dying process, instead of going on in a fork
    // of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The wait keeps the statement from ending before the handler throws. It is bounded, so a
    // process that survives fails the test and does not hang.
    EXPECT_DEATH(
        {
            CVxWorker worker;
            CVxObject::postEvent(
                worker.recorder.get(), new CVxFunctionEvent([] { throw std::runtime_error("out of a handler"); }));
            worker.thread.wait(kBoundedWaitMs);
        },
        "We have caught an exception thrown from an event handler.\n"
        "Throwing exceptions from an event handler is not supported.\n");
}

TEST(CVxThreadDeathTest, DestroyingARunningThreadEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing asks the loop to quit, so the thread is still running when its object is destroyed.
    EXPECT_DEATH(
        {
            auto thread = std::make_unique<CVxThread>();
            thread->start();
            thread.reset();
        },
        "CVxThread: Destroyed while thread is still running");
}

} // namespace
