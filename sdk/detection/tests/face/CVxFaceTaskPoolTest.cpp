/*
 * Checks the pool that runs face tasks on its own threads. A caller submits a callable together
 * with a completion slot, then waits on that slot and reads the result from it. The tests cover
 * many tasks at once, the smallest pool, stopping with work still queued, and steady rounds
 * without allocations. The last test calls the task functions directly, with null handles.
 */
#include "CVxFaceTaskPool.h"
#include "AllocationCounter.h"
#include "VxcFaceTasks.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

TEST(CVxFaceTaskPoolTest, RunsEveryTaskOnItsThreadsAndStops)
{
    CVxFaceTaskPool pool(6);
    EXPECT_EQ(pool.threadCount(), 6);
    std::atomic<int> sum { 0 };
    // Sized once, before the first submit: the pool is given pointers into it, and growing it
    // later would leave them dangling.
    std::vector<SVxFaceTaskCompletion> completions(1000);
    for (int task = 0; task < 1000; ++task) {
        pool.submit(
            [&sum, task] {
                sum += task;
                return task % 7;
            },
            &completions[static_cast<std::size_t>(task)]);
    }
    for (int task = 0; task < 1000; ++task) {
        SVxFaceTaskCompletion& completion = completions[static_cast<std::size_t>(task)];
        // Waiting on every slot comes before reading sum, so all 1000 additions are in by then: 0
        // + 1 + ... + 999 = 499500.
        ASSERT_TRUE(pool.wait(completion));
        EXPECT_EQ(completion.result, task % 7);
    }
    EXPECT_EQ(sum.load(), 999 * 1000 / 2);
    pool.stop();
    EXPECT_EQ(pool.threadCount(), 0);
}

TEST(CVxFaceTaskPoolTest, NoThreadCountStillGivesOneThreadAndIdlePoolsStop)
{
    CVxFaceTaskPool pool(0);
    EXPECT_EQ(pool.threadCount(), 1);
    SVxFaceTaskCompletion completion;
    // A slot that was never submitted returns at once with false instead of blocking for good.
    EXPECT_FALSE(pool.wait(completion)) << "nothing was submitted";
    pool.submit([] { return 3; }, &completion);
    ASSERT_TRUE(pool.wait(completion));
    EXPECT_EQ(completion.result, 3);
    // The counter is back up once the task's thread is done with it.
    for (int spin = 0; spin < 1000 && pool.idleCount() != 1; ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(pool.idleCount(), 1);
    pool.stop();
}

TEST(CVxFaceTaskPoolTest, TasksLeftQueuedAtStopAreDroppedAndTheirWaitersReleased)
{
    CVxFaceTaskPool pool(1);
    std::promise<void> start;
    std::promise<void> release;
    // Shared so that the task can hold its own copy of the future.
    std::shared_future<void> released = release.get_future().share();
    SVxFaceTaskCompletion blocking;
    SVxFaceTaskCompletion queued;
    pool.submit(
        [&start, released] {
            start.set_value();
            released.wait();
            return 1;
        },
        &blocking);
    // The only thread is held by the blocking task, so this one stays queued until the release.
    pool.submit([] { return 2; }, &queued);
    // A thread that sees the stop before its first task may end without it.
    start.get_future().wait();
    std::thread waiter([&pool, &queued] {
        // Taken before the stop was seen, or dropped with the queue.
        if (pool.wait(queued))
            EXPECT_EQ(queued.result, 2);
        else
            EXPECT_EQ(queued.state, SVxFaceTaskCompletion::Dropped);
    });
    // On a thread of its own, so that the release can follow while stop() is under way. Either may
    // come first, which is why the waiter accepts both outcomes.
    std::thread stopper([&pool] { pool.stop(); });
    release.set_value();
    stopper.join();
    waiter.join();
    // A task that had started is finished, not dropped, and its result can still be read after the
    // stop.
    ASSERT_TRUE(pool.wait(blocking));
    EXPECT_EQ(blocking.result, 1);
}

// Once the ring has held a frame's tasks, the same tasks again allocate nothing on any thread.
TEST(CVxFaceTaskPoolTest, ASteadyRoundOfTasksAllocatesNothing)
{
    if (!AllocationCounter::available())
        GTEST_SKIP() << "the allocation counter does not run under ThreadSanitizer";
    CVxFaceTaskPool pool(2);
    std::vector<SVxFaceTaskCompletion> completions(6);
    std::vector<int> inputs { 1, 2, 3, 4, 5, 6 };
    const auto round = [&] {
        for (std::size_t task = 0; task < inputs.size(); ++task) {
            // Capturing one pointer keeps the callable small.
            const int* input = &inputs[task];
            pool.submit([input] { return *input * 2; }, &completions[task]);
        }
        int sum = 0;
        for (SVxFaceTaskCompletion& completion : completions) {
            // Every slot is waited for before the round ends, since the next round submits into
            // the same ones. The sum is 2 x 21 = 42.
            pool.wait(completion);
            sum += completion.result;
        }
        return sum;
    };
    // Runs before the counter exists, so the allocations of a first round are not counted.
    EXPECT_EQ(round(), 42);
    std::size_t allocations = 0;
    {
        const AllocationCounter counter(AllocationCounter::Scope::AllThreads);
        for (int frame = 0; frame < 20; ++frame)
            EXPECT_EQ(round(), 42);
        // Read inside the scope, while the counter still lives; stopping the pool stays outside
        // it.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    pool.stop();
}

TEST(CVxFaceTaskPoolTest, TasksWithoutTheirSlotReportWithoutRunning)
{
    int found[2] = { 7, 7 };
    SVxcFaceBox boxes[2] {};
    const SVxcFaceTrackTask track { nullptr, 64, 64, 0, 0, 1, { 0, 0, 10, 10 }, nullptr, found, boxes, 1 };
    std::string log = engineLogOf([&] { EXPECT_EQ(runTrackTask(track), 0); });
    // Only the task's own slot is cleared; its neighbour keeps the 7.
    EXPECT_EQ(found[1], 0);
    EXPECT_EQ(found[0], 7);
    EXPECT_NE(log.find("pass null track handle."), std::string::npos);

    int error = 5;
    SVxcFaceResult face {};
    SVxcFaceLandmarkTask landmark { { 0, 0, 0 }, VxcImageView(), { 10, 10, 0, 0 }, { 0, 0 }, nullptr, nullptr, &face,
        &error };
    log = engineLogOf([&] { EXPECT_EQ(runLandmarkTask(landmark), 0); });
    // The function itself returns 0 here too, so the failure shows only in the error slot and the
    // log.
    EXPECT_EQ(error, -1);
    EXPECT_NE(log.find("landmark handle is null"), std::string::npos);
}
