#include "CMnThreadPool.h"
#include "CMnThreadPool_p.h"
#include "MnSpinWait_p.h"

#include "VxcLog.h"

#include <algorithm>
#include <system_error>

CMnThreadPool::CMnThreadPool(int workers, int mode)
    : m_workerCount(std::max(workers, 1))
    , m_mode(mode)
    , m_ready(new std::atomic<bool>[static_cast<std::size_t>(m_workerCount)])
{
    for (int i = 0; i < m_workerCount; ++i)
        m_ready[i] = false;
    startWorkers();
}

CMnThreadPool::~CMnThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(m_workMutex);
        m_stop = true;
    }
    m_workCondition.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CMnThreadPool::startWorkers()
{
    const std::vector<int> processors = (m_mode & Pinned) ? processorList(m_workerCount) : std::vector<int>();
    m_threads.reserve(static_cast<std::size_t>(m_workerCount - 1));
    for (int index = 1; index < m_workerCount; ++index) {
        try {
            countThreadStart();
            m_threads.emplace_back(&CMnThreadPool::workerLoop, this, processors, index);
        } catch (const std::system_error& error) {
            VxcLogf("Thread pool: worker %d of %d cannot start: %s!", index, m_workerCount, error.what());
            m_started = false;
            return;
        }
    }
}

void CMnThreadPool::workerLoop(std::vector<int> processors, int index)
{
    pinCurrentThread(processors);
    if (spins())
        spinUntilStopped(index);
    else
        sleepUntilStopped(index);
}

void CMnThreadPool::spinUntilStopped(int index)
{
    while (!m_stop) {
        while (m_active && !m_stop) {
            if (spinUntilFlag(m_ready[index], true)) {
                m_task(index);
                m_ready[index].store(false, std::memory_order_release);
            } else {
                std::this_thread::yield();
            }
        }
        std::unique_lock<std::mutex> lock(m_workMutex);
        m_workCondition.wait(lock, [this] { return m_stop || m_active; });
    }
}

void CMnThreadPool::sleepUntilStopped(int index)
{
    while (!m_stop) {
        if (m_ready[index]) {
            m_task(index);
            m_ready[index] = false;
            std::lock_guard<std::mutex> lock(m_doneMutex);
            ++m_doneCount;
            m_doneCondition.notify_one();
        }
        std::unique_lock<std::mutex> lock(m_workMutex);
        m_workCondition.wait(lock, [this, index] { return m_stop || m_ready[index]; });
    }
}

void CMnThreadPool::activate()
{
    if (!spins())
        return;
    {
        std::lock_guard<std::mutex> lock(m_workMutex);
        m_active = true;
    }
    m_workCondition.notify_all();
}

void CMnThreadPool::deactivate()
{
    if (spins())
        m_active = false;
}

void CMnThreadPool::runTask(Task task)
{
    const int count = task.count;
    const bool runsOnCaller = count <= 1 || m_threads.empty() || (spins() && !m_active);
    if (runsOnCaller) {
        for (int i = 0; i < count; ++i)
            task.function(i);
        return;
    }
    // Only the workers that started take shares.
    const int workers = static_cast<int>(m_threads.size()) + 1;
    int shares = count;
    if (count > workers) {
        m_task = [function = std::move(task.function), count, workers](int t) {
            for (int i = t; i < count; i += workers)
                function(i);
        };
        shares = workers;
    } else {
        m_task = std::move(task.function);
    }
    if (spins()) {
        // Release stores: a full barrier here would hold the caller until the spinning worker gave up
        // the flag's cache line, where it could be running its own share instead.
        for (int i = 1; i < shares; ++i)
            m_ready[i].store(true, std::memory_order_release);
    } else {
        {
            std::lock_guard<std::mutex> lock(m_workMutex);
            for (int i = 1; i < shares; ++i)
                m_ready[i] = true;
        }
        m_workCondition.notify_all();
    }
    m_task(0);
    waitForShares(shares);
}

void CMnThreadPool::waitForShares(int shares)
{
    if (spins()) {
        for (int i = 1; i < shares; ++i) {
            while (!spinUntilFlag(m_ready[i], false))
                std::this_thread::yield();
        }
        return;
    }
    std::unique_lock<std::mutex> lock(m_doneMutex);
    m_doneCondition.wait(lock, [this, shares] { return m_doneCount == shares - 1; });
    m_doneCount = 0;
}
