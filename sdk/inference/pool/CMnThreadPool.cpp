#include "CMnThreadPool.h"
#include "CMnThreadPool_p.h"
#include "MnSpinWait_p.h"

#include "VxcLog.h"

#include <algorithm>
#include <system_error>

CMnThreadPool::CMnThreadPool(int workers, int mode)
    : m_workerCount(std::clamp(workers, 1, kMaxWorkers))
    , m_mode(mode)
{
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
            if (spinUntilFlag(m_dispatch.ready[index], true)) {
                runShare(index);
                m_dispatch.ready[index].store(false, std::memory_order_release);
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
        if (m_dispatch.ready[index]) {
            runShare(index);
            m_dispatch.ready[index] = false;
            std::lock_guard<std::mutex> lock(m_doneMutex);
            ++m_doneCount;
            m_doneCondition.notify_one();
        }
        std::unique_lock<std::mutex> lock(m_workMutex);
        m_workCondition.wait(lock, [this, index] { return m_stop || m_dispatch.ready[index]; });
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
    const int shares = std::min(count, static_cast<int>(m_threads.size()) + 1);
    m_dispatch.function = std::move(task.function);
    m_dispatch.count = count;
    m_dispatch.shares = shares;
    if (spins()) {
        // Release stores: a full barrier here would hold the caller until the spinning worker gave up
        // the flag's cache line, where it could be running its own share instead.
        for (int i = 1; i < shares; ++i)
            m_dispatch.ready[i].store(true, std::memory_order_release);
    } else {
        {
            std::lock_guard<std::mutex> lock(m_workMutex);
            for (int i = 1; i < shares; ++i)
                m_dispatch.ready[i] = true;
        }
        m_workCondition.notify_all();
    }
    runShare(0);
    waitForShares(shares);
}

void CMnThreadPool::runShare(int index)
{
    for (int i = index; i < m_dispatch.count; i += m_dispatch.shares)
        m_dispatch.function(i);
}

void CMnThreadPool::waitForShares(int shares)
{
    if (spins()) {
        for (int i = 1; i < shares; ++i) {
            while (!spinUntilFlag(m_dispatch.ready[i], false))
                std::this_thread::yield();
        }
        return;
    }
    std::unique_lock<std::mutex> lock(m_doneMutex);
    m_doneCondition.wait(lock, [this, shares] { return m_doneCount == shares - 1; });
    m_doneCount = 0;
}
