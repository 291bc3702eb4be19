#include "CVxParallelRunner.h"

#include "CVxThread.h"
#include "VxBoundedWait.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the calls of one run saw. Every call waits until all have arrived, which proves that they run
// at the same time.
struct RunRecord {
    explicit RunRecord(int expected)
        : expected(expected)
    {
    }

    const int expected;
    std::mutex mutex;
    std::condition_variable arrivedAll;
    int arrived = 0;
    int together = 0;
    std::array<int, 8> callsByIndex {};
    std::vector<int> counts;
    std::atomic<int> returned { 0 };

    static void call(void* userData, int index, int count)
    {
        auto* record = static_cast<RunRecord*>(userData);
        {
            std::unique_lock<std::mutex> lock(record->mutex);
            ++record->arrived;
            record->arrivedAll.notify_all();
            if (record->arrivedAll.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs),
                    [&] { return record->arrived >= record->expected; }))
                ++record->together;
            ++record->callsByIndex[size_t(index)];
            record->counts.push_back(count);
        }
        ++record->returned;
    }
};

TEST(CVxParallelRunner, CallsEveryTaskThreadOnceAtTheSameTime)
{
    struct Case {
        int count;
        int threads;
    } cases[] = { { 0, 1 }, { -2, 1 }, { 4, 4 } };
    for (const Case& c : cases) {
        CVxParallelRunner runner;
        ASSERT_TRUE(runner.startup(c.count, 0, CVxThread::InheritPriority));
        EXPECT_EQ(runner.threadCount(), c.threads);
        for (int round = 0; round < 3; ++round) {
            // The second run comes while the tasks still look for it, the third once they sleep
            // again; the pause decides only which of the two ways the tasks are started.
            if (round == 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            RunRecord record(c.threads);
            runner.run(RunRecord::call, &record);
            // run returned only after every call had returned
            EXPECT_EQ(record.returned, c.threads);
            EXPECT_EQ(record.together, c.threads);
            EXPECT_EQ(record.counts, std::vector<int>(size_t(c.threads), c.threads));
            for (int index = 0; index < c.threads; ++index)
                EXPECT_EQ(record.callsByIndex[size_t(index)], 1) << "index " << index;
        }
    }
}

TEST(CVxParallelRunner, StartsOnceAndStaysStoppedAfterShutdown)
{
    CVxParallelRunner runner;
    runner.shutdown(); // never started: nothing
    EXPECT_EQ(runner.threadCount(), 0);
    RunRecord unused(1);
    runner.run(RunRecord::call, &unused); // without task threads it returns at once
    EXPECT_EQ(unused.returned, 0);

    EXPECT_TRUE(runner.startup(2, 0, CVxThread::InheritPriority));
    EXPECT_FALSE(runner.startup(3, 0, CVxThread::InheritPriority));
    EXPECT_EQ(runner.threadCount(), 2);
    runner.shutdown();
    EXPECT_EQ(runner.threadCount(), 0);
    EXPECT_FALSE(runner.startup(2, 0, CVxThread::InheritPriority));
    runner.run(RunRecord::call, &unused);
    EXPECT_EQ(unused.returned, 0);
}

// The stack sizes of the task threads of a runner started with stackSize.
std::array<size_t, 2> taskStackSizes(unsigned stackSize)
{
    CVxParallelRunner runner;
    std::array<size_t, 2> sizes {};
    if (!runner.startup(2, stackSize, CVxThread::InheritPriority))
        return sizes;
    runner.run(
        [](void* userData, int index, int) {
            pthread_attr_t attributes;
            if (pthread_getattr_np(pthread_self(), &attributes) != 0)
                return;
            pthread_attr_getstacksize(&attributes, &static_cast<size_t*>(userData)[index]);
            pthread_attr_destroy(&attributes);
        },
        sizes.data());
    return sizes;
}

TEST(CVxParallelRunner, TaskThreadsGetTheRequestedStackSize)
{
    constexpr unsigned kStackSize = 0x20000; // the effect framework's
    // Sanitizers change the system default and raise small stacks, so sizes are told apart by far.
    const size_t systemDefault = taskStackSizes(0)[0];
    if (systemDefault <= 8 * kStackSize)
        GTEST_SKIP() << "the default stack is too small to tell apart";
    for (size_t size : taskStackSizes(kStackSize)) {
        EXPECT_GE(size, kStackSize - 0x8000);
        EXPECT_LT(size, systemDefault / 2);
    }
}

TEST(CVxParallelRunner, ConcurrentCallersTakeTurns)
{
    CVxParallelRunner runner;
    ASSERT_TRUE(runner.startup(3, 0, CVxThread::InheritPriority));
    for (int round = 0; round < 20; ++round) {
        RunRecord first(3);
        RunRecord second(3);
        std::thread other([&] { runner.run(RunRecord::call, &second); });
        runner.run(RunRecord::call, &first);
        other.join();
        // Each caller's calls all reached its own callback with its own data.
        for (RunRecord* record : { &first, &second }) {
            EXPECT_EQ(record->returned, 3);
            EXPECT_EQ(record->together, 3);
        }
    }
}

} // namespace
