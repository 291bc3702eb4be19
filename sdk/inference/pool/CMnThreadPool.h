#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The items that task `task` of `tasks` takes when `count` items are split into runs of consecutive
// items: the runs follow the tasks' order, and their lengths differ by one at most.
struct SMnTaskRun {
    std::int64_t first = 0;
    std::int64_t end = 0;
};
inline SMnTaskRun MnTaskRun(std::int64_t count, int task, int tasks)
{
    return { count * task / tasks, count * (task + 1) / tasks };
}

// The engine's worker pool, one per CPU backend. A pool of N workers starts N - 1 threads; the
// caller of runTask is always worker 0. There is one task slot: one thread at a time calls runTask,
// and a task must not call it on the same pool. In spin mode the workers spin (pausing, then
// yielding) while the pool is active and for 100 microseconds after, then sleep, and an inactive
// pool runs every task on the caller; a share that its worker has not taken by the time the caller
// is done with its own runs on the caller, so that a task never waits for a worker that is slow to
// look or is off its processor. In blocking mode the workers sleep between tasks and are woken for
// each.
class CMnThreadPool {
public:
    enum Mode : int {
        // Pin the worker threads to the highest processors this process may use.
        Pinned = 1,
        // Sleep between tasks instead of spinning.
        Blocking = 2,
    };

    struct Task {
        std::function<void(int)> function;
        int count = 0;
    };

    // As many workers as a CPU backend may ask for.
    static constexpr int kMaxWorkers = 32;

    // A worker count below 1 is taken as 1, one above kMaxWorkers as kMaxWorkers. A thread that
    // cannot start is logged and makes started() false; the threads that did start are stopped
    // again by the destructor.
    CMnThreadPool(int workers, int mode);
    ~CMnThreadPool();
    CMnThreadPool(const CMnThreadPool&) = delete;
    CMnThreadPool& operator=(const CMnThreadPool&) = delete;

    bool started() const { return m_started; }
    int workerCount() const { return m_workerCount; }
    // Spin mode only; nothing in blocking mode.
    void activate();
    void deactivate();
    // Runs task.function(i) for i in 0 .. count - 1 and returns when all have run. The function may
    // be moved into the pool: build a fresh task for every call.
    void runTask(Task task);

    // The processors a pinned pool uses: the highest min(P, workers) that the process may run on,
    // in descending order (P of them are allowed).
    static std::vector<int> processorList(int workers);
    // Tests stand in a set of allowed processors (ascending) for the system's; empty gives the
    // system's back.
    static void setAllowedProcessorsForTesting(std::vector<int> processors);
    // Tests make every thread start beyond the first `threads` of the process fail, as the system
    // does when it runs out of threads; -1 lifts the limit.
    static void limitThreadStartsForTesting(int threads);

private:
    void startWorkers();
    void workerLoop(std::vector<int> processors, int index);
    void spinUntilStopped(int index);
    // After a deactivation: spins a short while and answers whether the pool was activated again.
    bool lingerUntilActive() const;
    void sleepUntilStopped(int index);
    void runPostedShares(int shares);
    void waitForShares(int shares);
    void runShare(int index);

    bool spins() const { return (m_mode & Blocking) == 0; }

    // A share's state: posted by the caller, then taken by its worker (running until it is idle
    // again) or, in spin mode, taken back by the caller (idle at once).
    enum EShareState : std::uint8_t { ShareIdle = 0, SharePosted = 1, ShareRunning = 2 };

    // What a task hands to the workers, on cache lines that nothing else the caller or the workers
    // write lies on.
    struct alignas(64) SDispatch {
        std::function<void(int)> function;
        int count = 0;
        // Share t runs indices t, t + shares, t + 2 shares, ... below count.
        int shares = 0;
        // On a line of their own, which the workers poll: the caller's writes of the task above then
        // find their line in its own cache, not in a worker's that looked at it.
        alignas(64) std::atomic<std::uint8_t> shareStates[kMaxWorkers] {};
    };

    const int m_workerCount;
    const int m_mode;
    bool m_started = true;
    std::atomic<bool> m_active { false };
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
    SDispatch m_dispatch;
    std::mutex m_workMutex;
    std::condition_variable m_workCondition;
    std::mutex m_doneMutex;
    std::condition_variable m_doneCondition;
    std::atomic<int> m_doneCount { 0 };
};
