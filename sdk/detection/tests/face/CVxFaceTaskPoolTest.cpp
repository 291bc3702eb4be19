#include "CVxFaceTaskPool.h"
#include "VxcFaceTasks.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

TEST(CVxFaceTaskPoolTest, RunsEveryTaskOnItsThreadsAndStops)
{
    CVxFaceTaskPool pool(6);
    EXPECT_EQ(pool.threadCount(), 6);
    std::atomic<int> sum { 0 };
    std::vector<std::future<int>> futures;
    for (int task = 0; task < 1000; ++task)
        futures.push_back(pool.submit([&sum, task] {
            sum += task;
            return task % 7;
        }));
    for (int task = 0; task < 1000; ++task)
        EXPECT_EQ(futures[static_cast<std::size_t>(task)].get(), task % 7);
    EXPECT_EQ(sum.load(), 999 * 1000 / 2);
    pool.stop();
    EXPECT_EQ(pool.threadCount(), 0);
}

TEST(CVxFaceTaskPoolTest, NoThreadCountStillGivesOneThreadAndIdlePoolsStop)
{
    CVxFaceTaskPool pool(0);
    EXPECT_EQ(pool.threadCount(), 1);
    EXPECT_EQ(pool.submit([] { return 3; }).get(), 3);
    // The counter is back up once the task's thread is done with it.
    for (int spin = 0; spin < 1000 && pool.idleCount() != 1; ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(pool.idleCount(), 1);
    pool.stop();
}

TEST(CVxFaceTaskPoolTest, TasksLeftQueuedAtStopBreakTheirPromise)
{
    CVxFaceTaskPool pool(1);
    std::promise<void> start;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::future<int> blocking = pool.submit([&start, released] {
        start.set_value();
        released.wait();
        return 1;
    });
    std::future<int> queued = pool.submit([] { return 2; });
    // A thread that sees the stop before its first task may end without it.
    start.get_future().wait();
    std::thread stopper([&pool] { pool.stop(); });
    release.set_value();
    stopper.join();
    EXPECT_EQ(blocking.get(), 1);
    // Taken before the stop was seen, or dropped with the queue.
    try {
        EXPECT_EQ(queued.get(), 2);
    } catch (const std::future_error& error) {
        EXPECT_EQ(error.code(), std::future_errc::broken_promise);
    }
}

TEST(CVxFaceTaskPoolTest, TasksWithoutTheirSlotReportWithoutRunning)
{
    int found[2] = { 7, 7 };
    SVxcFaceBox boxes[2] {};
    const SVxcFaceTrackTask track { nullptr, 64, 64, 0, 0, 1, { 0, 0, 10, 10 }, nullptr, found, boxes, 1 };
    std::string log = engineLogOf([&] { EXPECT_EQ(runTrackTask(track), 0); });
    EXPECT_EQ(found[1], 0);
    EXPECT_EQ(found[0], 7);
    EXPECT_NE(log.find("pass null track handle."), std::string::npos);

    int error = 5;
    SVxcFaceResult face {};
    SVxcFaceLandmarkTask landmark { { 0, 0, 0 }, VxcImageView(), { 10, 10, 0, 0 }, { 0, 0 }, nullptr, nullptr, &face,
        &error };
    log = engineLogOf([&] { EXPECT_EQ(runLandmarkTask(landmark), 0); });
    EXPECT_EQ(error, -1);
    EXPECT_NE(log.find("landmark handle is null"), std::string::npos);
}
