#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class CVxParallelRunnerTaskThread;

// N task threads that run one callback on all of them at once: each call is told its index and N,
// divides the work by them itself, and run returns when all N calls have returned. The threads are
// made once by startup and reused by every run. A runner is started at most once: after shutdown it
// stays without threads, and startup refuses.
//
// Threads: created, started, shut down and destroyed by its owner's thread. run may be called from
// any thread; concurrent calls take turns.
class CVxParallelRunner {
public:
    using Callback = void (*)(void* userData, int index, int count);

    CVxParallelRunner();
    // Shuts down.
    ~CVxParallelRunner();

    CVxParallelRunner(const CVxParallelRunner&) = delete;
    CVxParallelRunner& operator=(const CVxParallelRunner&) = delete;

    // Starts max(count, 1) task threads with the stack size (0: the system default) and priority
    // (CVxThread::start). False when the runner was started before.
    bool startup(int count, unsigned stackSize, int priority);
    // Calls callback(userData, index, threadCount()) once on every task thread, all at the same time,
    // and returns once every call has returned. Without task threads it returns at once.
    void run(Callback callback, void* userData);
    int threadCount() const { return int(m_tasks.size()); }
    // Stops the task threads and waits for them; nothing when the runner was never started.
    void shutdown();

private:
    friend class CVxParallelRunnerTaskThread;

    struct Task {
        std::unique_ptr<CVxParallelRunnerTaskThread> thread;
        // Written under m_mutex; atomic so that a lingering task can look for it without the lock.
        std::atomic<bool> go { false };
    };

    // The body of each task thread: one call per run until shutdown.
    void runTask(Task& task, int index, int count);

    bool m_started = false;
    std::vector<std::unique_ptr<Task>> m_tasks;
    std::condition_variable m_go;
    std::condition_variable m_done;
    // Written under m_mutex, like the go flags, and atomic like them for the linger.
    std::atomic<int> m_remaining { 0 };
    // The tasks of the current run that have not taken their go flag yet.
    std::atomic<int> m_unstarted { 0 };
    std::atomic<bool> m_quit { false };
    std::mutex m_mutex; // guards the go flags, m_remaining, m_unstarted, m_quit and the call below
    Callback m_callback = nullptr;
    void* m_userData = nullptr;
    // Holds one run at a time, so that a second caller does not replace the callback of the first.
    std::mutex m_runMutex;
};
