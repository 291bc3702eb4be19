#include "CVxFaceTaskPool.h"

#include <utility>

CVxFaceTaskPool::CVxFaceTaskPool(int threadCount)
{
    const int count = threadCount < 1 ? 1 : threadCount;
    m_idleCount = count;
    m_threads.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        m_threads.emplace_back([this] { runThread(); });
}

CVxFaceTaskPool::~CVxFaceTaskPool()
{
    stop();
}

void CVxFaceTaskPool::submit(std::function<int()> task, SVxFaceTaskCompletion* completion)
{
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        completion->state = SVxFaceTaskCompletion::Pending;
    }
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        push(std::move(task), completion);
    }
    m_queueNotEmpty.notify_one();
}

void CVxFaceTaskPool::push(std::function<int()> task, SVxFaceTaskCompletion* completion)
{
    if (m_count == m_ring.size()) {
        // Grown in order, so that the oldest task stays first.
        std::vector<SEntry> grown(m_ring.empty() ? 8 : 2 * m_ring.size());
        for (std::size_t i = 0; i < m_count; ++i)
            grown[i] = std::move(m_ring[(m_head + i) % m_ring.size()]);
        m_ring = std::move(grown);
        m_head = 0;
    }
    SEntry& entry = m_ring[(m_head + m_count) % m_ring.size()];
    entry.task = std::move(task);
    entry.completion = completion;
    ++m_count;
}

bool CVxFaceTaskPool::wait(SVxFaceTaskCompletion& completion)
{
    std::unique_lock<std::mutex> lock(m_doneMutex);
    m_taskDone.wait(lock, [&completion] { return completion.state != SVxFaceTaskCompletion::Pending; });
    return completion.state == SVxFaceTaskCompletion::Finished;
}

void CVxFaceTaskPool::finish(SVxFaceTaskCompletion* completion, SVxFaceTaskCompletion::EState state, int result)
{
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        completion->result = result;
        completion->state = state;
    }
    m_taskDone.notify_all();
}

void CVxFaceTaskPool::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stopping = true;
    }
    m_queueNotEmpty.notify_all();
    for (std::thread& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
    std::lock_guard<std::mutex> lock(m_queueMutex);
    for (; m_count > 0; --m_count) {
        SEntry& entry = m_ring[m_head];
        m_head = (m_head + 1) % m_ring.size();
        entry.task = nullptr;
        finish(entry.completion, SVxFaceTaskCompletion::Dropped, 0);
    }
}

void CVxFaceTaskPool::runThread()
{
    while (!m_stopping) {
        std::function<int()> task;
        SVxFaceTaskCompletion* completion = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueNotEmpty.wait(lock, [this] { return m_stopping || m_count > 0; });
            if (m_count == 0)
                return;
            SEntry& entry = m_ring[m_head];
            task = std::move(entry.task);
            entry.task = nullptr;
            completion = entry.completion;
            m_head = (m_head + 1) % m_ring.size();
            --m_count;
        }
        --m_idleCount;
        const int result = task();
        ++m_idleCount;
        finish(completion, SVxFaceTaskCompletion::Finished, result);
    }
}
