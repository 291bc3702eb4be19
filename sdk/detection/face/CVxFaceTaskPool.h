#pragma once

#include "SVxFaceTaskCompletion.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads over one FIFO queue of per-face tasks. Each task reports its end through a
// completion that the caller owns, so that a steady frame allocates nothing: the queue's ring grows
// only when it holds more tasks than ever before, and a task small enough for std::function's own
// buffer (a pointer to the caller's task data) is kept in place. The caller's thread never runs a
// task itself.
//
// Threads: submit, wait and stop may be called from any thread; a completion belongs to one caller.
class CVxFaceTaskPool {
public:
    // Starts max(threadCount, 1) threads.
    explicit CVxFaceTaskPool(int threadCount);
    ~CVxFaceTaskPool();
    CVxFaceTaskPool(const CVxFaceTaskPool&) = delete;
    CVxFaceTaskPool& operator=(const CVxFaceTaskPool&) = delete;

    // Queues the task; the completion, not pending already, is the pool's until wait returns.
    void submit(std::function<int()> task, SVxFaceTaskCompletion* completion);
    // Until the completion's task has run (true, its result in the completion) or was dropped by
    // stop (false); an idle completion returns false at once.
    bool wait(SVxFaceTaskCompletion& completion);
    // Wakes every thread and joins them in creation order; tasks still queued are dropped and their
    // waiters released. Called once, before destruction.
    void stop();

    int threadCount() const { return static_cast<int>(m_threads.size()); }
    int idleCount() const { return m_idleCount.load(); }

private:
    struct SEntry {
        std::function<int()> task;
        SVxFaceTaskCompletion* completion = nullptr;
    };

    void runThread();
    // With the queue's lock held.
    void push(std::function<int()> task, SVxFaceTaskCompletion* completion);
    void finish(SVxFaceTaskCompletion* completion, SVxFaceTaskCompletion::EState state, int result);

    std::vector<std::thread> m_threads;
    // A ring of m_count tasks from m_head.
    std::vector<SEntry> m_ring;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
    std::mutex m_queueMutex;
    std::condition_variable m_queueNotEmpty;
    // Guards every completion handed in.
    std::mutex m_doneMutex;
    std::condition_variable m_taskDone;
    std::atomic<bool> m_stopping { false };
    std::atomic<int> m_idleCount { 0 };
};
