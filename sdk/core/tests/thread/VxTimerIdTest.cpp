/*
 * Exercises CVxTimerIdPool through allocate and release: fresh ids count up from 1, and returned
 * ids are reused, last in first out, before a fresh one is made. Each test builds its own pool, so
 * numbering starts again at 1.
 */
#include "VxTimerId_p.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(VxTimerId, TheFirstIdIsOneAndTheIdGivenBackLastIsTakenNext)
{
    CVxTimerIdPool pool;
    EXPECT_EQ(pool.allocate(), 1);
    EXPECT_EQ(pool.allocate(), 2);
    EXPECT_EQ(pool.allocate(), 3);
    pool.release(1);
    EXPECT_EQ(pool.allocate(), 1);
    pool.release(2);
    pool.release(3);
    EXPECT_EQ(pool.allocate(), 3);
    EXPECT_EQ(pool.allocate(), 2);
    EXPECT_EQ(pool.allocate(), 4);
}

TEST(VxTimerId, IdsRunOnAcrossTheBlocksOfTheFreeList)
{
    CVxTimerIdPool pool;
    for (int expected = 1; expected <= 70000; ++expected) {
        const int id = pool.allocate();
        ASSERT_EQ(id, expected);
    }
    // The id returned last, 65535, comes out first, then 64, and then the fresh 70001.
    pool.release(64);
    pool.release(65535);
    EXPECT_EQ(pool.allocate(), 65535);
    EXPECT_EQ(pool.allocate(), 64);
    EXPECT_EQ(pool.allocate(), 70001);
}

TEST(VxTimerId, ThreadsTakingAndGivingBackAtOnceNeverShareAnId)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 3000;
    constexpr int kHeld = 4; // a thread holds at most this many ids at a time
    CVxTimerIdPool pool;
    // At most 8 * 4 = 32 ids are out at once, so reuse should keep every id within 1 to 32; slot 0
    // stays unused.
    std::vector<std::atomic<bool>> taken(kThreads * kHeld + 1);
    std::atomic<int> clashes { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                int ids[kHeld];
                for (int& id : ids) {
                    id = pool.allocate();
                    // The range checks run first, so a bad id counts as a clash without indexing
                    // the vector. A true from exchange means another holder still has the id.
                    if (id <= 0 || id >= int(taken.size()) || taken[std::size_t(id)].exchange(true))
                        ++clashes;
                }
                for (int id : ids) {
                    // Cleared before release: afterwards another thread may take the id at once
                    // and would find the flag still set.
                    if (id > 0 && id < int(taken.size()))
                        taken[std::size_t(id)] = false;
                    pool.release(id);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(clashes, 0);
}

} // namespace
