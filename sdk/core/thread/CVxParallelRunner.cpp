#include "CVxParallelRunner.h"

#include "CVxParallelRunnerTaskThread_p.h"
#include "VxLingerUntil.h"

#include <algorithm>
#include <chrono>

CVxParallelRunner::CVxParallelRunner() = default;

CVxParallelRunner::~CVxParallelRunner()
{
    shutdown();
}

bool CVxParallelRunner::startup(int count, unsigned stackSize, int priority)
{
    if (m_started || m_quit)
        return false;
    const int n = std::max(count, 1);
    m_tasks.reserve(size_t(n));
    for (int index = 0; index < n; ++index) {
        auto task = std::make_unique<Task>();
        task->thread = std::make_unique<CVxParallelRunnerTaskThread>(*this, *task, index, n);
        task->thread->setStackSize(stackSize);
        m_tasks.push_back(std::move(task));
    }
    for (const std::unique_ptr<Task>& task : m_tasks)
        task->thread->start(priority);
    m_started = true;
    return true;
}

void CVxParallelRunner::run(Callback callback, void* userData)
{
    const std::lock_guard<std::mutex> turn(m_runMutex);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_callback = callback;
    m_userData = userData;
    m_remaining = int(m_tasks.size());
    m_unstarted = int(m_tasks.size());
    for (const std::unique_ptr<Task>& task : m_tasks)
        task->go = true;
    // Woken outside the lock, the task threads need not wait again for the caller to let it go.
    lock.unlock();
    m_go.notify_all();
    // A split frame's work is done within tens of microseconds, about as long as waking from a
    // sleep would take. But a lingering task that has not started within a few microseconds waits
    // for a processor that another task holds: lingering tasks never sleep, so the scheduler never
    // places them again, and a caller that went on looking would keep its own processor busy.
    // Sleeping, it leaves that processor to the waiting task.
    constexpr std::chrono::microseconds kStartTime { 10 };
    if (VxLingerUntil(kStartTime, [this] { return m_unstarted == 0; }))
        VxLingerUntil(kVxLingerTime, [this] { return m_remaining == 0; });
    lock.lock();
    m_done.wait(lock, [&] { return m_remaining == 0; });
    m_callback = nullptr;
    m_userData = nullptr;
}

void CVxParallelRunner::runTask(Task& task, int index, int count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The next run often comes within tens of microseconds (one per effect of a frame), and a
        // task that went to sleep would take about as long to wake.
        if (!task.go && !m_quit) {
            lock.unlock();
            VxLingerUntil(kVxLingerTime, [&] { return task.go || m_quit; });
            lock.lock();
        }
        m_go.wait(lock, [&] { return task.go || m_quit; });
        if (m_quit)
            return;
        task.go = false;
        --m_unstarted;
        const Callback callback = m_callback;
        void* const userData = m_userData;
        lock.unlock();
        if (callback)
            callback(userData, index, count);
        lock.lock();
        if (m_remaining != 0 && --m_remaining == 0) {
            lock.unlock();
            m_done.notify_all();
            lock.lock();
        }
    }
}

void CVxParallelRunner::shutdown()
{
    if (!m_started)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_go.notify_all();
    for (const std::unique_ptr<Task>& task : m_tasks)
        task->thread->wait(CVxThread::WaitForever);
    m_tasks.clear();
    m_started = false;
}
