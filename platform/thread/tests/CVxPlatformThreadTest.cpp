#include "VxPlatformThread.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What an entry saw of its own thread; read by the test after wait() answered true.
struct Observation {
    bool ran = false;
    unsigned id = 0;
    int nice = 0;
    std::size_t stackSize = 0;
};

int niceOfCallingThread()
{
    return getpriority(PRIO_PROCESS, 0);
}

void observe(void* argument)
{
    auto* seen = static_cast<Observation*>(argument);
    seen->ran = true;
    seen->id = VxPlatformCurrentThreadId();
    seen->nice = niceOfCallingThread();
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &seen->stackSize);
        pthread_attr_destroy(&attributes);
    }
}

// Runs observe on a new thread started at the given priority and stack size.
Observation runObserved(int priority, unsigned stackSize = 0)
{
    Observation seen;
    auto thread = CVxPlatformThread::createSuspended(observe, &seen, stackSize);
    EXPECT_TRUE(thread);
    if (!thread)
        return seen;
    EXPECT_TRUE(thread->setPriority(priority)) << "priority " << priority;
    thread->resume();
    EXPECT_TRUE(thread->wait(CVxPlatformThread::WaitForever));
    return seen;
}

bool hasEffectiveNiceCapability()
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    return data[CAP_SYS_NICE / 32].effective & (1u << (CAP_SYS_NICE % 32));
}

// Capabilities belong to one thread here: only the calling thread loses the right to raise priorities.
void dropNiceCapabilityOfCallingThread()
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[2] = {};
    ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
    data[CAP_SYS_NICE / 32].effective &= ~(1u << (CAP_SYS_NICE % 32));
    ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}

// Holds an entry until the test opens it.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
};

void waitAtGate(void* argument)
{
    static_cast<Gate*>(argument)->opened.wait();
}

TEST(CVxPlatformThread, RunsItsEntryOnANewThreadOnlyAfterResume)
{
    Observation seen;
    auto thread = CVxPlatformThread::createSuspended(observe, &seen, 0);
    ASSERT_TRUE(thread);
    EXPECT_NE(thread->id(), 0u);
    EXPECT_NE(thread->id(), VxPlatformCurrentThreadId());
    EXPECT_FALSE(thread->wait(20));
    thread->resume();
    ASSERT_TRUE(thread->wait(CVxPlatformThread::WaitForever));
    EXPECT_TRUE(seen.ran);
    EXPECT_EQ(seen.id, thread->id());
}

TEST(CVxPlatformThread, WaitsTimeOutWhileItRunsAndEveryWaiterLearnsOfTheEnd)
{
    Gate gate;
    auto thread = CVxPlatformThread::createSuspended(waitAtGate, &gate, 0);
    ASSERT_TRUE(thread);
    thread->resume();
    EXPECT_FALSE(thread->wait(0));
    EXPECT_FALSE(thread->wait(30));

    std::vector<std::future<bool>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::async(std::launch::async, [&] { return thread->wait(10000); }));
    gate.open.set_value();
    for (auto& waiter : waiters)
        EXPECT_TRUE(waiter.get());
    EXPECT_TRUE(thread->wait(0));
}

TEST(CVxPlatformThread, LowerPrioritiesAreAppliedBeforeTheEntryRuns)
{
    const int normal = getpriority(PRIO_PROCESS, id_t(getpid()));
    // The lowest priority is ten steps below normal, and must stay above idle's 19.
    if (normal > 8 || niceOfCallingThread() != normal)
        GTEST_SKIP() << "needs room below the normal priority";
    EXPECT_EQ(runObserved(0).nice, 19);
    const int lowest = runObserved(1).nice;
    const int low = runObserved(2).nice;
    EXPECT_GT(lowest, low);
    EXPECT_GT(low, normal);
    EXPECT_LT(lowest, 19);
    EXPECT_EQ(runObserved(3).nice, normal);
}

TEST(CVxPlatformThread, OtherPrioritiesKeepTheCreatorsPriority)
{
    // A creator below normal tells inheriting apart from taking the normal priority.
    std::thread creator([] {
        const int own = niceOfCallingThread() + 2;
        ASSERT_EQ(setpriority(PRIO_PROCESS, 0, own), 0);
        for (int priority : { 7, 9, -1 })
            EXPECT_EQ(runObserved(priority).nice, own) << "priority " << priority;
    });
    creator.join();
}

TEST(CVxPlatformThread, HigherPrioritiesAreAppliedWhenPermitted)
{
    if (!hasEffectiveNiceCapability())
        GTEST_SKIP() << "the process may not raise priorities";
    const int normal = getpriority(PRIO_PROCESS, id_t(getpid()));
    const int high = runObserved(4).nice;
    const int highest = runObserved(5).nice;
    EXPECT_LT(high, normal);
    EXPECT_LT(highest, high);
    EXPECT_EQ(runObserved(6).nice, -20);
}

TEST(CVxPlatformThread, RefusedPriorityIsSkippedAndLoggedOnce)
{
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_NICE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 0; // no raising without the capability
    ASSERT_EQ(setrlimit(RLIMIT_NICE, &none), 0);

    testing::internal::CaptureStderr();
    std::thread creator([] {
        dropNiceCapabilityOfCallingThread();
        const int own = niceOfCallingThread();
        EXPECT_EQ(runObserved(6).nice, own);
        EXPECT_EQ(runObserved(5).nice, own);
    });
    creator.join();
    const std::string log = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_NICE, &saved);

    // Once per process: a repeated run of this test in the same process sees no record.
    static bool firstInProcess = true;
    const std::string expected = std::exchange(firstInProcess, false)
        ? "CVxPlatformThread::setPriority: The system refused thread priority 6 (Permission denied); "
          "priorities that the process may not take are skipped\n"
        : "";
    EXPECT_EQ(log, expected);
}

TEST(CVxPlatformThread, HonoursTheRequestedStackSize)
{
    const std::size_t systemDefault = runObserved(7, 0).stackSize;
    for (unsigned size : { 0x20000u, 100000u }) {
        if (systemDefault <= 8u * size)
            GTEST_SKIP() << "the default stack is too small to tell apart";
        const Observation seen = runObserved(7, size);
        // The system keeps its thread block inside the stack, and a sanitizer may add room for its own
        // thread data: what counts is that the size follows the request, not the default.
        EXPECT_GE(seen.stackSize, size - size / 4);
        EXPECT_LT(seen.stackSize, systemDefault / 2);
    }
}

TEST(CVxPlatformThread, NamesTheCallingThreadWithinTheSystemLimit)
{
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        { "Scene Loader", "Scene Loader" }, { "Glyph Mask Generator-3", "Glyph Mask Gene" },
        { "abcdefghijklm\xc3\xa9", "abcdefghijklm\xc3\xa9" }, // 15 bytes fit exactly
        { "abcdefghijklmn\xc3\xa9", "abcdefghijklmn" }, // a 2-byte character across the limit
    };
    for (const Case& c : cases) {
        std::string named;
        std::thread([&] {
            VxPlatformSetCurrentThreadName(c.name);
            char buffer[16] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof buffer);
            named = buffer;
        }).join();
        EXPECT_EQ(named, c.expected);
    }
}

} // namespace
