#pragma once

#include "CVxRefCountedObjBase.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CVxRunnable;
class CVxThreadPoolWorker;

// A fixed number of worker threads that take CVxRunnable jobs from one first-in-first-out queue.
// Jobs start in queue order; with several workers later jobs may finish first. Destruction runs
// every job that is queued (also jobs that running jobs queue meanwhile), then stops the workers.
//
// Threads: start may be called from any thread, jobs included. The pool is created and destroyed by
// its owner's thread, never from one of its own jobs.
class CVxThreadPool {
public:
    // max(threadCount, 1) workers, started at once with the starting thread's priority and named
    // name + "-" + their index ("PoolThread" when name is null or empty).
    CVxThreadPool(int threadCount, const char* name);
    ~CVxThreadPool();

    CVxThreadPool(const CVxThreadPool&) = delete;
    CVxThreadPool& operator=(const CVxThreadPool&) = delete;

    // Queues the job, which the pool holds a count of until it has run; null is ignored.
    void start(CVxRunnable* runnable);

private:
    friend class CVxThreadPoolWorker;

    // The body of each worker: runs jobs until the worker is stopped and the queue is empty.
    void runJobs(CVxThreadPoolWorker& worker);
    // With the mutex held; releases it while the job runs.
    void runFrontJob(std::unique_lock<std::mutex>& lock);
    // With the mutex held: the worker waits on its own condition until the pool wakes it.
    void sleepUntilWoken(CVxThreadPoolWorker& worker, std::unique_lock<std::mutex>& lock);
    // With the mutex held: an idle worker to wake for queued jobs, marked woken; null when a worker is
    // about to look at the queue anyway, or none is idle.
    CVxThreadPoolWorker* takeHelperWorker();
    // With the mutex held: the worker that went idle last, marked woken; null when none is idle.
    CVxThreadPoolWorker* takeIdleWorker();
    void markWoken(CVxThreadPoolWorker& worker);
    // With the mutex held; null is ignored.
    void wakeWorker(CVxThreadPoolWorker* worker);
    void stopWorker(CVxThreadPoolWorker& worker);

    std::vector<std::unique_ptr<CVxThreadPoolWorker>> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_workDone;
    // Guarded by m_mutex, as the workers' flags.
    std::deque<CVxRefPtr<CVxRunnable>> m_queue;
    std::vector<CVxThreadPoolWorker*> m_idleWorkers; // waiting for work, the most recent last
    int m_wakingWorkers = 0; // woken, not yet back at the queue
};
