#include "CVxThreadPool.h"

#include "CVxByteArray.h"
#include "CVxRunnable.h"
#include "CVxThreadPoolWorker_p.h"

#include <algorithm>

CVxThreadPool::CVxThreadPool(int threadCount, const char* name)
{
    const CVxByteArray baseName = name && *name ? CVxByteArray(name) : CVxByteArray("PoolThread");
    const int count = std::max(threadCount, 1);
    m_workers.reserve(size_t(count));
    for (int index = 0; index < count; ++index) {
        auto worker = std::make_unique<CVxThreadPoolWorker>(*this);
        CVxByteArray workerName = baseName;
        workerName.append('-').append(CVxByteArray::number(index));
        worker->setObjectName(CVxString::fromUtf8(workerName));
        worker->start(CVxThread::InheritPriority);
        m_workers.push_back(std::move(worker));
    }
}

CVxThreadPool::~CVxThreadPool()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_workDone.wait(lock, [&] { return m_queue.empty(); });
    }
    for (std::unique_ptr<CVxThreadPoolWorker>& worker : m_workers) {
        stopWorker(*worker);
        worker->wait(CVxThread::WaitForever);
        worker.reset();
    }
}

void CVxThreadPool::start(CVxRunnable* runnable)
{
    if (!runnable)
        return;
    runnable->addRef();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.emplace_back(runnable);
    wakeWorker(takeHelperWorker());
}

void CVxThreadPool::wakeWorker(CVxThreadPoolWorker* worker)
{
    // Notified with the mutex held: once a woken worker has run the last job, the destructor may
    // stop and delete it, and it must not do so while a notify is still touching its condition.
    if (worker)
        worker->wakeUp.notify_one();
}

void CVxThreadPool::runJobs(CVxThreadPoolWorker& worker)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (!m_queue.empty()) {
            runFrontJob(lock);
            continue;
        }
        if (worker.stop)
            return;
        sleepUntilWoken(worker, lock);
    }
}

void CVxThreadPool::sleepUntilWoken(CVxThreadPoolWorker& worker, std::unique_lock<std::mutex>& lock)
{
    worker.woken = false;
    m_idleWorkers.push_back(&worker);
    worker.wakeUp.wait(lock, [&] { return worker.woken; });
    --m_wakingWorkers;
}

void CVxThreadPool::runFrontJob(std::unique_lock<std::mutex>& lock)
{
    CVxRefPtr<CVxRunnable> job = std::move(m_queue.front());
    m_queue.pop_front();
    if (!m_queue.empty())
        wakeWorker(takeHelperWorker());
    lock.unlock();
    job->execute();
    // Let go outside the mutex: the job's destructor may queue more work.
    job.reset();
    lock.lock();
    if (m_queue.empty())
        m_workDone.notify_all();
}

CVxThreadPoolWorker* CVxThreadPool::takeHelperWorker()
{
    // A woken worker looks at the queue soon, and wakes the next helper itself when it finds more
    // than its own job there. So the workers wake one another while a submitter goes on queueing,
    // instead of the submitter paying for a wake-up with every job.
    if (m_wakingWorkers > 0)
        return nullptr;
    return takeIdleWorker();
}

CVxThreadPoolWorker* CVxThreadPool::takeIdleWorker()
{
    if (m_idleWorkers.empty())
        return nullptr;
    CVxThreadPoolWorker* worker = m_idleWorkers.back();
    m_idleWorkers.pop_back();
    markWoken(*worker);
    return worker;
}

void CVxThreadPool::markWoken(CVxThreadPoolWorker& worker)
{
    worker.woken = true;
    ++m_wakingWorkers;
}

void CVxThreadPool::stopWorker(CVxThreadPoolWorker& worker)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        worker.stop = true;
        const auto idle = std::find(m_idleWorkers.begin(), m_idleWorkers.end(), &worker);
        if (idle == m_idleWorkers.end())
            return; // busy: it sees the flag once the queue is empty
        m_idleWorkers.erase(idle);
        markWoken(worker);
    }
    worker.wakeUp.notify_one();
}
