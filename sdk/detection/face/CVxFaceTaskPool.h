#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads over one FIFO queue of per-face tasks; each submitted task hands back a
// future through which the caller waits for its end. The caller's thread never runs a task itself.
class CVxFaceTaskPool {
public:
    // Starts max(threadCount, 1) threads.
    explicit CVxFaceTaskPool(int threadCount);
    ~CVxFaceTaskPool();
    CVxFaceTaskPool(const CVxFaceTaskPool&) = delete;
    CVxFaceTaskPool& operator=(const CVxFaceTaskPool&) = delete;

    std::future<int> submit(std::function<int()> task);
    // Wakes every thread and joins them in creation order; tasks still queued are dropped, so their
    // futures report a broken promise. Called once, before destruction.
    void stop();

    int threadCount() const { return static_cast<int>(m_threads.size()); }
    int idleCount() const { return m_idleCount.load(); }

private:
    void runThread();

    std::vector<std::thread> m_threads;
    std::deque<std::function<void()>> m_queue;
    std::mutex m_queueMutex;
    std::condition_variable m_queueNotEmpty;
    std::atomic<bool> m_stopping { false };
    std::atomic<int> m_idleCount { 0 };
};
