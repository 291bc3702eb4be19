/*
 * Checks how a thread pool shares a task's indices among its workers, what it does while inactive
 * or while a worker is held up, and how it pins its threads and reports failures. Many tests go
 * through runLogged, which records the thread and the order of the indices, and compare the record
 * with the calling thread, which acts as worker 0. The parameterised tests run in both spinning
 * and blocking mode. The allowed processors and the limit on thread starts are static settings, so
 * a test that changes one puts it back.
 */
#include "CMnThreadPool.h"
#include "LogCapture.h"
#include "VxHandOffAnnotations.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Which thread ran which index of a task, and in which order the indices ran.
struct SIndexLog {
    // Holds one entry per index even if an index ran twice; the length of order shows such a
    // repeat.
    std::map<int, std::thread::id> threads;
    std::vector<int> order;
};

enum class EShareTaking {
    // Whoever is free first runs a share.
    Any,
    // Index 0 waits until every other share has begun, so that the caller cannot take a share
    // before its worker does (an active pool whose threads all started).
    ByWorkers,
};

SIndexLog runLogged(CMnThreadPool& pool, int count, EShareTaking taking = EShareTaking::Any)
{
    // The number of workers that get a share. With 10 indices and 4 workers it is 4, and indices
    // 1, 2 and 3 are the first of the other workers' shares.
    const int shares = std::min(count, pool.workerCount());
    std::mutex mutex;
    std::condition_variable begun;
    int begunShares = 0;
    SIndexLog log;
    // The mutex is held for the whole of an index, so the indices run one at a time and order is
    // exact. The locals are captured by reference, which relies on runTask returning only after
    // the last index has finished.
    pool.runTask({ [&](int i) {
                      std::unique_lock<std::mutex> lock(mutex);
                      log.threads[i] = std::this_thread::get_id();
                      log.order.push_back(i);
                      if (i > 0 && i < shares) {
                          ++begunShares;
                          begun.notify_all();
                      }
                      // The wait releases the mutex, so the other shares can log meanwhile. With a
                      // count of 1 it expects 0 other shares and passes at once. If a worker
                      // cannot take its share, index 0 waits without end, so ByWorkers must not be
                      // used on an inactive spinning pool or one with a thread missing.
                      if (i == 0 && taking == EShareTaking::ByWorkers)
                          begun.wait(lock, [&] { return begunShares == shares - 1; });
                  },
        count });
    return log;
}

std::vector<int> currentAffinity()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(pthread_self(), sizeof set, &set);
    std::vector<int> processors;
    // Goes from the highest processor down, the order processorList gives, so that the two lists
    // can be compared directly.
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &set))
            processors.push_back(cpu);
    }
    return processors;
}

std::vector<int> processorsUpTo(int count)
{
    std::vector<int> processors;
    for (int i = 0; i < count; ++i)
        processors.push_back(i);
    return processors;
}

// The pool in both modes; spin mode active, as the backend keeps it while it runs.
class CMnThreadPoolModeTest : public testing::TestWithParam<int> {
protected:
    std::unique_ptr<CMnThreadPool> makePool(int workers)
    {
        // The test parameter is the pool's mode: 0 spins, Blocking blocks.
        auto pool = std::make_unique<CMnThreadPool>(workers, GetParam());
        pool->activate();
        return pool;
    }
};

INSTANTIATE_TEST_SUITE_P(Modes, CMnThreadPoolModeTest, testing::Values(0, CMnThreadPool::Blocking),
    [](const testing::TestParamInfo<int>& info) { return info.param ? "Blocking" : "Spinning"; });

TEST_P(CMnThreadPoolModeTest, MoreIndicesThanWorkersGoRoundRobin)
{
    auto pool = makePool(4);
    // Worker 0 owns indices 0, 4, 8, worker 1 owns 1, 5, 9, worker 2 owns 2, 6 and worker 3 owns
    // 3, 7. Without ByWorkers the caller could take the share of a worker that is slow to begin,
    // and the four threads would not be distinct.
    const SIndexLog log = runLogged(*pool, 10, EShareTaking::ByWorkers);
    const auto threads = log.threads;
    ASSERT_EQ(threads.size(), 10u) << "every index once";
    std::set<std::thread::id> distinct;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(threads.at(i), threads.at(i % 4)) << "index " << i << " belongs to worker " << i % 4;
        distinct.insert(threads.at(i));
    }
    EXPECT_EQ(threads.at(0), std::this_thread::get_id()) << "the caller is worker 0";
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(log.order.size(), 10u);
}

// A backend's largest pool: every worker's share state on the one line the workers poll.
TEST_P(CMnThreadPoolModeTest, ThePoolStopsAtTheLargestBackend)
{
    // Asks for eight workers more than the limit; the pool is expected to cut the number down.
    auto pool = makePool(CMnThreadPool::kMaxWorkers + 8);
    ASSERT_EQ(pool->workerCount(), CMnThreadPool::kMaxWorkers);
    // Two full rounds over the workers and five indices of a third.
    const int count = 2 * CMnThreadPool::kMaxWorkers + 5;
    const auto threads = runLogged(*pool, count, EShareTaking::ByWorkers).threads;
    ASSERT_EQ(threads.size(), static_cast<std::size_t>(count));
    std::set<std::thread::id> distinct;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(threads.at(i), threads.at(i % CMnThreadPool::kMaxWorkers)) << "index " << i;
        distinct.insert(threads.at(i));
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(CMnThreadPool::kMaxWorkers));
}

TEST_P(CMnThreadPoolModeTest, FewerIndicesThanWorkersWakeOnlyTheirWorkers)
{
    auto pool = makePool(4);
    // Two of the four workers have a share, so index 0 waits for one other share to begin.
    const auto threads = runLogged(*pool, 2, EShareTaking::ByWorkers).threads;
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads.at(0), std::this_thread::get_id());
    EXPECT_NE(threads.at(1), std::this_thread::get_id());
}

TEST_P(CMnThreadPoolModeTest, SmallTasksRunOnTheCallerInOrder)
{
    // Counts below 1 are raised to 1, which leaves the caller alone, so the indices run in plain
    // order.
    for (int workers : { 0, -3, 1 }) {
        auto pool = makePool(workers);
        EXPECT_EQ(pool->workerCount(), 1);
        const SIndexLog log = runLogged(*pool, 5);
        EXPECT_EQ(log.order, (std::vector<int> { 0, 1, 2, 3, 4 }));
        for (const auto& entry : log.threads)
            EXPECT_EQ(entry.second, std::this_thread::get_id());
    }
    // A single index stays on the caller even with three workers, and a count of zero or less runs
    // nothing.
    auto pool = makePool(3);
    EXPECT_EQ(runLogged(*pool, 1).threads, (std::map<int, std::thread::id> { { 0, std::this_thread::get_id() } }));
    EXPECT_TRUE(runLogged(*pool, 0).order.empty());
    EXPECT_TRUE(runLogged(*pool, -2).order.empty());
}

TEST_P(CMnThreadPoolModeTest, ManyTasksSumExactly)
{
    auto pool = makePool(3);
    std::vector<long> partial(64);
    for (int round = 0; round < 500; ++round) {
        // Counts climb from 1 to 64 and start again, so the pool meets tasks with fewer, as many
        // and more indices than its 3 workers.
        const int count = 1 + round % 64;
        std::fill(partial.begin(), partial.end(), 0);
        // Each index writes its own element, so no lock is needed, and the elements are read only
        // after runTask has returned.
        pool->runTask({ [&partial, round](int i) { partial[static_cast<std::size_t>(i)] = i + round; }, count });
        long sum = 0;
        for (int i = 0; i < count; ++i)
            sum += partial[static_cast<std::size_t>(i)];
        // The closed form of i + round summed over the indices: round 2 has 3 of them, and 2 + 3 +
        // 4 = 9 = 3 * 2 / 2 + 3 * 2.
        ASSERT_EQ(sum, static_cast<long>(count) * (count - 1) / 2 + static_cast<long>(count) * round) << round;
    }
}

TEST(CMnThreadPoolTest, AnInactiveSpinningPoolRunsOnTheCaller)
{
    CMnThreadPool pool(4, 0);
    auto allOnCaller = [&pool](EShareTaking taking) {
        for (const auto& entry : runLogged(pool, 8, taking).threads) {
            if (entry.second != std::this_thread::get_id())
                return false;
        }
        return true;
    };
    // Here it must be Any: no worker takes a share, so with ByWorkers index 0 would never go on.
    EXPECT_TRUE(allOnCaller(EShareTaking::Any)) << "before activate";
    pool.activate();
    // ByWorkers forces the workers to take part; with Any the caller might run all eight indices
    // itself.
    EXPECT_FALSE(allOnCaller(EShareTaking::ByWorkers));
    pool.deactivate();
    EXPECT_TRUE(allOnCaller(EShareTaking::Any)) << "after deactivate";
    pool.activate();
    // Destroyed while active, as a backend that keeps its pool active for its whole life is.
}

// Holds one thread in a signal handler, away from the pool's loop, while it lives: the thread
// cannot take a share, as a worker that the system has taken off its processor cannot. The handler
// only reads and writes pipes, which a handler may; the thread is frozen once the constructor returns.
class CFrozenThread {
public:
    // The handler is installed before the signal is sent, since the default action of SIGUSR1 ends
    // the process. The read then blocks until the handler has written its byte. The thread must be
    // alive and must not have the signal blocked, or the read would not return.
    explicit CFrozenThread(pthread_t thread)
    {
        struct sigaction action { };
        action.sa_handler = &CFrozenThread::hold;
        sigemptyset(&action.sa_mask);
        // A system call that the signal interrupts is restarted where the system allows it,
        // instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR1, &action, &m_previous);
        pthread_kill(thread, SIGUSR1);
        char byte = 0;
        EXPECT_EQ(read(pipes().frozen[0], &byte, 1), 1);
    }
    // Releases the handler and waits for its last byte before the old action is restored. Reading
    // that byte also leaves the pipe empty for the next object. As all objects share the pipes,
    // only one may live at a time.
    ~CFrozenThread()
    {
        const char byte = 0;
        EXPECT_EQ(write(pipes().release[1], &byte, 1), 1);
        EXPECT_EQ(read(pipes().thawed[0], &m_thawed, 1), 1);
        sigaction(SIGUSR1, &m_previous, nullptr);
    }
    CFrozenThread(const CFrozenThread&) = delete;
    CFrozenThread& operator=(const CFrozenThread&) = delete;

private:
    // Made once: a handler may still hold a descriptor when its destructor has returned.
    struct SPipes {
        SPipes()
        {
            EXPECT_EQ(pipe(frozen), 0);
            EXPECT_EQ(pipe(release), 0);
            EXPECT_EQ(pipe(thawed), 0);
        }
        // pipe() puts the read end in element 0 and the write end in element 1. The frozen and
        // thawed pipes carry a byte from the handler, the release pipe one to it.
        int frozen[2];
        int release[2];
        int thawed[2];
    };
    static SPipes& pipes()
    {
        static SPipes made;
        return made;
    }
    // Runs on the held thread: it reports its arrival, blocks in read until the destructor writes,
    // then reports that it goes on. The bytes carry no value; their arrival is the message.
    static void hold(int)
    {
        char byte = 0;
        (void)!write(pipes().frozen[1], &byte, 1);
        (void)!read(pipes().release[0], &byte, 1);
        (void)!write(pipes().thawed[1], &byte, 1);
    }

    struct sigaction m_previous { };
    char m_thawed = 0;
};

TEST(CMnThreadPoolTest, ASpinningPoolRunsTheShareOfAnAbsentWorkerOnTheCaller)
{
#if defined(VX_THREAD_SANITIZER)
    // ThreadSanitizer holds a signal back until its thread enters a call it intercepts, which a
    // spinning worker never does.
    GTEST_SKIP() << "a spinning worker takes no signal under ThreadSanitizer";
#endif
    // The caller and one worker, so there is a single thread to hold.
    CMnThreadPool pool(2, 0);
    pool.activate();
    // The caller's index waits for the worker's, so that the worker takes its share.
    std::mutex mutex;
    std::condition_variable recorded;
    pthread_t worker {};
    bool known = false;
    pool.runTask({ [&](int i) {
                      std::unique_lock<std::mutex> lock(mutex);
                      if (i == 0) {
                          // The predicate covers a worker that recorded itself before this wait
                          // began, as well as spurious wake-ups.
                          recorded.wait(lock, [&known] { return known; });
                          return;
                      }
                      worker = pthread_self();
                      known = true;
                      recorded.notify_all();
                  },
        2 });
    ASSERT_FALSE(pthread_equal(worker, pthread_self()));
    {
        const CFrozenThread frozen(worker);
        // Uses Any, since the held worker cannot begin its share and index 0 must not wait for it.
        // Of the 5 indices the caller owns 0, 2, 4 and the worker 1, 3.
        const SIndexLog log = runLogged(pool, 5);
        EXPECT_EQ(log.order, (std::vector<int> { 0, 2, 4, 1, 3 })) << "the caller's share, then the one it took";
        for (const auto& entry : log.threads)
            EXPECT_EQ(entry.second, std::this_thread::get_id()) << "index " << entry.first;
    }
    // The frozen object has left its scope, so its destructor has already let the worker go on.
    const auto threads = runLogged(pool, 2, EShareTaking::ByWorkers).threads;
    EXPECT_NE(threads.at(1), std::this_thread::get_id()) << "the worker takes its shares again";
}

TEST(CMnThreadPoolTest, PinnedListsTakeTheHighestAllowedProcessors)
{
    // With processors 0 to 7 allowed, a request for 4 gives the four highest in falling order, and
    // a request for 12 gives the 8 there are.
    CMnThreadPool::setAllowedProcessorsForTesting(processorsUpTo(8));
    EXPECT_EQ(CMnThreadPool::processorList(4), (std::vector<int> { 7, 6, 5, 4 }));
    EXPECT_EQ(CMnThreadPool::processorList(1), (std::vector<int> { 7 }));
    EXPECT_EQ(CMnThreadPool::processorList(12).size(), 8u);
    CMnThreadPool::setAllowedProcessorsForTesting({ 0 });
    EXPECT_EQ(CMnThreadPool::processorList(4), (std::vector<int> { 0 }));
    CMnThreadPool::setAllowedProcessorsForTesting({ 1, 3, 6 });
    EXPECT_EQ(CMnThreadPool::processorList(2), (std::vector<int> { 6, 3 }));
    CMnThreadPool::setAllowedProcessorsForTesting({});
}

// Runs one index per worker, so entry i is the mask of worker i, provided that each worker runs
// its own share. The callers pass Blocking pools and rely on these sharing out work without
// activate.
std::map<int, std::vector<int>> workerAffinities(CMnThreadPool& pool)
{
    std::mutex mutex;
    std::map<int, std::vector<int>> affinities;
    pool.runTask({ [&](int i) {
                      std::lock_guard<std::mutex> lock(mutex);
                      affinities[i] = currentAffinity();
                  },
        pool.workerCount() });
    return affinities;
}

TEST(CMnThreadPoolTest, WorkersArePinnedToAllButTheLastProcessorOfTheList)
{
    const std::vector<int> callers = currentAffinity();
    const int workers = 3;
    CMnThreadPool pool(workers, CMnThreadPool::Pinned | CMnThreadPool::Blocking);
    const auto affinities = workerAffinities(pool);
    std::vector<int> list = CMnThreadPool::processorList(workers);
    // With 3 workers on processors 0 to 7 the list is 7, 6, 5, and the workers may use 7 and 6.
    // Dropping the last of a single entry would leave nothing, so there the workers are expected
    // to keep the mask they inherit from the creating thread.
    if (list.size() > 1)
        list.pop_back();
    else
        list = callers;
    EXPECT_EQ(affinities.at(0), callers) << "the caller is never pinned";
    for (int i = 1; i < workers; ++i)
        EXPECT_EQ(affinities.at(i), list) << "worker " << i;
}

TEST(CMnThreadPoolTest, OneProcessorLeavesTheWorkersFree)
{
    const std::vector<int> callers = currentAffinity();
    // The affinity list falls, so its last entry is the lowest processor the caller may use. The
    // pool then sees a list of one.
    CMnThreadPool::setAllowedProcessorsForTesting({ callers.back() });
    CMnThreadPool pool(3, CMnThreadPool::Pinned | CMnThreadPool::Blocking);
    for (const auto& entry : workerAffinities(pool))
        EXPECT_EQ(entry.second, callers) << "worker " << entry.first;
    CMnThreadPool::setAllowedProcessorsForTesting({});
}

TEST(CMnThreadPoolTest, ARefusedPinningIsLoggedAndTheWorkerRunsFree)
{
    // Processors this machine does not have: the system refuses the mask.
    CMnThreadPool::setAllowedProcessorsForTesting({ 1000, 1001, 1002 });
    const std::vector<int> callers = currentAffinity();
    // Declared outside the lambda because the pool is created and destroyed inside it, while the
    // log is captured.
    std::map<int, std::vector<int>> affinities;
    const std::string log = engineLogOf([&] {
        CMnThreadPool pool(2, CMnThreadPool::Pinned | CMnThreadPool::Blocking);
        affinities = workerAffinities(pool);
    });
    CMnThreadPool::setAllowedProcessorsForTesting({});
    // One line for one refusal: of the two workers only worker 1 is pinned. The value 0x16 is 22,
    // which is EINVAL on Linux.
    EXPECT_EQ(log, "SetThreadAffinityMask() failed! errno=0x16\n");
    EXPECT_EQ(affinities.at(1), callers);
}

TEST(CMnThreadPoolTest, AThreadThatCannotStartIsReported)
{
    for (int mode : { 0, int(CMnThreadPool::Blocking) }) {
        // Four workers need three threads besides the caller. One may start, so worker 1 runs and
        // the start of worker 2 is the one that fails.
        CMnThreadPool::limitThreadStartsForTesting(1);
        std::unique_ptr<CMnThreadPool> pool;
        const std::string log = engineLogOf([&] { pool = std::make_unique<CMnThreadPool>(4, mode); });
        // Lifted straight away, since the two-worker pool at the end of the loop has to start its
        // thread.
        CMnThreadPool::limitThreadStartsForTesting(-1);
        EXPECT_FALSE(pool->started());
        EXPECT_NE(log.find("Thread pool: worker 2 of 4 cannot start: "), std::string::npos) << log;
        // The one worker that started still takes its shares; the pool ends cleanly.
        pool->activate();
        // Uses Any, as two workers are missing and ByWorkers would wait for their shares. All six
        // indices still have to run.
        const auto threads = runLogged(*pool, 6).threads;
        EXPECT_EQ(threads.size(), 6u);
        EXPECT_TRUE(CMnThreadPool(2, mode).started());
    }
}

} // namespace
