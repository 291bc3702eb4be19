#include "CMnThreadPool.h"
#include "CMnThreadPool_p.h"
#include "MnSpinWait_p.h"

#include "VxLingerUntil.h"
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
    std::atomic<std::uint8_t>& state = m_dispatch.shareStates[index];
    // Every look takes the state's cache line from the caller, which then waits for it at its next
    // post: the pauses between two looks double up to kMaxLookGap while nothing is taken, so that a
    // stream of tasks that the caller finishes alone leaves the line in its cache, and start again
    // at one pause after each share taken. On a busy machine the worker yields at times.
    constexpr int kMaxLookGap = 16;
    constexpr int kLooksBeforeYield = 1024;
    int lookGap = 1;
    int looks = 0;
    while (!m_stop) {
        while (m_active && !m_stop) {
            if (state.load(std::memory_order_acquire) != SharePosted) {
                pauseFor(lookGap);
                lookGap = std::min(2 * lookGap, kMaxLookGap);
                if (++looks == kLooksBeforeYield) {
                    looks = 0;
                    std::this_thread::yield();
                }
                continue;
            }
            // The caller may have taken the share back meanwhile.
            std::uint8_t posted = SharePosted;
            if (!state.compare_exchange_strong(posted, ShareRunning, std::memory_order_acquire))
                continue;
            lookGap = 1;
            looks = 0;
            runShare(index);
            state.store(ShareIdle, std::memory_order_release);
        }
        if (lingerUntilActive())
            continue;
        std::unique_lock<std::mutex> lock(m_workMutex);
        m_workCondition.wait(lock, [this] { return m_stop || m_active; });
    }
}

bool CMnThreadPool::lingerUntilActive() const
{
    // A session run once per face or hand activates its pool again within tens of microseconds:
    // a worker that went to sleep would leave the caller to run the first layers of each run alone.
    return VxLingerUntil(kVxLingerTime, [this] { return m_active || m_stop; });
}

void CMnThreadPool::sleepUntilStopped(int index)
{
    while (!m_stop) {
        if (m_dispatch.shareStates[index] == SharePosted) {
            runShare(index);
            m_dispatch.shareStates[index] = ShareIdle;
            std::lock_guard<std::mutex> lock(m_doneMutex);
            ++m_doneCount;
            m_doneCondition.notify_one();
        }
        std::unique_lock<std::mutex> lock(m_workMutex);
        m_workCondition.wait(lock, [this, index] { return m_stop || m_dispatch.shareStates[index] == SharePosted; });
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
            m_dispatch.shareStates[i].store(SharePosted, std::memory_order_release);
    } else {
        {
            std::lock_guard<std::mutex> lock(m_workMutex);
            for (int i = 1; i < shares; ++i)
                m_dispatch.shareStates[i] = SharePosted;
        }
        m_workCondition.notify_all();
    }
    runShare(0);
    if (spins())
        runPostedShares(shares);
    waitForShares(shares);
}

void CMnThreadPool::runPostedShares(int shares)
{
    // The caller's own share is done: a worker that has not taken its share yet would only make the
    // caller wait for it to notice, which costs a trip of the state's cache line each way and, with
    // the worker off its processor, a scheduler slice.
    for (int i = 1; i < shares; ++i) {
        std::uint8_t posted = SharePosted;
        if (m_dispatch.shareStates[i].compare_exchange_strong(posted, ShareIdle, std::memory_order_relaxed))
            runShare(i);
    }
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
            while (!spinUntilFlag(m_dispatch.shareStates[i], ShareIdle))
                std::this_thread::yield();
        }
        return;
    }
    std::unique_lock<std::mutex> lock(m_doneMutex);
    m_doneCondition.wait(lock, [this, shares] { return m_doneCount == shares - 1; });
    m_doneCount = 0;
}
