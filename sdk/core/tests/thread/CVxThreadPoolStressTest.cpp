// Pools and runners made, used from several threads and torn down again, many times over. Bounded
// by the counts below; meant above all for the ThreadSanitizer build.
#include "CVxParallelRunner.h"
#include "CVxRunnable.h"
#include "CVxThread.h"
#include "CVxThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kPoolCycles = 30;
constexpr int kSubmitters = 3;
constexpr int kJobsPerSubmitter = 400;
constexpr int kRunnerCycles = 20;
constexpr int kRunsPerCycle = 50;

int countJob(void* counter)
{
    return static_cast<std::atomic<int>*>(counter)->fetch_add(1, std::memory_order_relaxed);
}

TEST(CVxThreadPoolStress, StartStopCyclesWithManyTinyJobs)
{
    std::atomic<int> ran { 0 };
    std::atomic<int> waitedFor { 0 };
    for (int cycle = 0; cycle < kPoolCycles; ++cycle) {
        CVxThreadPool pool(1 + cycle % 4, "Stress");
        std::vector<std::thread> submitters;
        for (int s = 0; s < kSubmitters; ++s) {
            submitters.emplace_back([&] {
                for (int i = 0; i < kJobsPerSubmitter; ++i) {
                    CVxRefPtr<CVxRunnable> job(new CVxSimpleRunnable(countJob, &ran));
                    pool.start(job.get());
                    // Now and then the submitter waits for its job; the rest it leaves to the pool.
                    if (i % 50 == 0 && job->wait(-1, nullptr))
                        ++waitedFor;
                }
            });
        }
        for (std::thread& submitter : submitters)
            submitter.join();
        // The pool goes with jobs still queued: they run before its workers stop.
    }
    EXPECT_EQ(ran, kPoolCycles * kSubmitters * kJobsPerSubmitter);
    EXPECT_EQ(waitedFor, kPoolCycles * kSubmitters * (kJobsPerSubmitter / 50));
}

TEST(CVxThreadPoolStress, RunnerStartupRunShutdownCycles)
{
    std::atomic<long> calls { 0 };
    for (int cycle = 0; cycle < kRunnerCycles; ++cycle) {
        CVxParallelRunner runner;
        ASSERT_TRUE(runner.startup(1 + cycle % 4, 0, CVxThread::InheritPriority));
        for (int run = 0; run < kRunsPerCycle; ++run) {
            runner.run([](void* counter, int, int) { ++*static_cast<std::atomic<long>*>(counter); }, &calls);
        }
        if (cycle % 2 == 0)
            runner.shutdown(); // the others shut down as they are destroyed
    }
    long expected = 0;
    for (int cycle = 0; cycle < kRunnerCycles; ++cycle)
        expected += long(1 + cycle % 4) * kRunsPerCycle;
    EXPECT_EQ(calls, expected);
}

} // namespace
