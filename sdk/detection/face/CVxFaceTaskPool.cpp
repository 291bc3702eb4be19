#include "CVxFaceTaskPool.h"

#include <memory>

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

std::future<int> CVxFaceTaskPool::submit(std::function<int()> task)
{
    // std::function needs a copyable callable, so the packaged task is shared.
    auto packaged = std::make_shared<std::packaged_task<int()>>(std::move(task));
    std::future<int> result = packaged->get_future();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.emplace_back([packaged] { (*packaged)(); });
    }
    m_queueNotEmpty.notify_one();
    return result;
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
    m_queue.clear();
}

void CVxFaceTaskPool::runThread()
{
    while (!m_stopping) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueNotEmpty.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        --m_idleCount;
        task();
        ++m_idleCount;
    }
}
