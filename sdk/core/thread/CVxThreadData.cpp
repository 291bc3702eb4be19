#include "CVxThreadData_p.h"
#include "VxMainThreadRegistration_p.h"

#include "CVxAdoptedThread_p.h"
#include "CVxNeverDestroyed.h"
#include "CVxObject_p.h"
#include "CVxThread_p.h"
#include "VxAdoptedThreadWatcher_p.h"
#include "VxPlatformThread.h"
#include "VxPlatformThreadLocal.h"
#include "VxTimerId_p.h"

#include <QEventLoop>

#include <algorithm>
#include <chrono>

namespace {

// The longest single sleep of the loop; a timer due later wakes it up once more on the way.
constexpr std::int64_t kLongestSleepMsecs = 864000000; // ten days

std::atomic<CVxThreadData*> g_mainThreadData { nullptr };

// Threads started by CVxThread clear their slot before they end, so what ends with a value was adopted.
void noteAdoptedThreadEnd(void* value)
{
    VxAdoptedThreadEnded(static_cast<CVxThreadData*>(value)->thread.load(std::memory_order_acquire));
}

CVxPlatformThreadLocalSlot& currentSlot()
{
    // Kept for the whole process: adopted threads may end while it exits.
    static CVxNeverDestroyed<CVxPlatformThreadLocalSlot> slot(noteAdoptedThreadEnd);
    return slot.get();
}

} // namespace

CVxThreadData::CVxThreadData(int initialReferences)
    : m_refs(initialReferences)
{
}

CVxThreadData::~CVxThreadData()
{
    std::unique_ptr<CVxThread> adoptedThread = std::move(m_adoptedThread);
    if (adoptedThread) {
        thread.store(nullptr, std::memory_order_relaxed);
        CVxThreadPrivate::get(adoptedThread.get())->detachFromData();
    }
    // Before the adopted thread object goes: events may be posted to it.
    postedEvents.deleteAll();
}

CVxThreadData* CVxThreadData::current(bool create)
{
    if (auto* data = static_cast<CVxThreadData*>(currentSlot().get()))
        return data;
    return create ? adoptCallingThread() : nullptr;
}

CVxThreadData* CVxThreadData::adoptCallingThread()
{
    CVxPlatformThreadLocalSlot& slot = currentSlot();
    auto* data = new CVxThreadData(1); // the reference of the thread itself
    slot.set(data);
    try {
        data->m_adoptedThread = std::make_unique<CVxAdoptedThread>(data);
    } catch (...) {
        slot.set(nullptr);
        data->deref();
        throw;
    }
    data->thread.store(data->m_adoptedThread.get(), std::memory_order_release);
    data->adopted = true;
    data->threadId.store(VxPlatformCurrentThreadId(), std::memory_order_relaxed);
    CVxThreadData* none = nullptr;
    if (!g_mainThreadData.compare_exchange_strong(none, data, std::memory_order_acq_rel))
        VxWatchAdoptedThread(data->m_adoptedThread.get());
    return data;
}

CVxThread* CVxThreadData::mainThread()
{
    CVxThreadData* data = g_mainThreadData.load(std::memory_order_acquire);
    return data ? data->thread.load(std::memory_order_acquire) : nullptr;
}

VxThreadStorageValues* CVxThreadData::callingThreadStorageValues()
{
    return &current(true)->storage;
}

void CVxThreadData::setCurrent(CVxThreadData* data)
{
    currentSlot().set(data);
    if (data)
        data->threadId.store(VxPlatformCurrentThreadId(), std::memory_order_relaxed);
}

void CVxThreadData::releaseCurrent()
{
    CVxThreadData* data = current(false);
    if (!data)
        return;
    currentSlot().set(nullptr);
    data->deref();
}

void CVxThreadData::deref()
{
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void CVxThreadData::wakeUp()
{
    // A wake-up that the loop has not taken yet covers this one: the loop takes the flag before each
    // pass, and that pass sees the queue as it is now.
    if (wakeUpPending.load(std::memory_order_acquire))
        return;
    {
        const std::lock_guard<std::mutex> lock(threadMutex);
        wakeUpPending.store(true, std::memory_order_relaxed);
    }
    if (!isCurrent())
        wakeUpCondition.notify_one();
}

void CVxThreadData::dropTimersLater(const std::vector<int>& ids)
{
    {
        const std::lock_guard<std::mutex> lock(threadMutex);
        orphanedTimerIds.insert(orphanedTimerIds.end(), ids.begin(), ids.end());
    }
    wakeUp();
}

void CVxThreadData::dropOrphanedTimers(const std::vector<int>& ids)
{
    for (int id : ids) {
        timers.unregisterTimer(id);
        VxReleaseTimerId(id);
    }
}

void CVxThreadData::exec()
{
    const bool& exited = CVxThreadPrivate::get(thread.load(std::memory_order_relaxed))->exited;
    std::vector<int> orphans;
    for (;;) {
        timers.updateCurrentTime();
        const std::optional<std::int64_t> wait = timers.timeToWait();
        {
            std::unique_lock<std::mutex> lock(threadMutex);
            if (exited)
                return;
            if (!wakeUpPending.load(std::memory_order_relaxed)) {
                if (!wait)
                    wakeUpCondition.wait(lock);
                else if (*wait > 0)
                    wakeUpCondition.wait_for(lock, std::chrono::milliseconds(std::min(*wait, kLongestSleepMsecs)));
            }
            wakeUpPending.store(false, std::memory_order_relaxed);
            if (exited)
                return;
            orphans.swap(orphanedTimerIds);
        }
        dropOrphanedTimers(orphans);
        orphans.clear();
        timers.activateTimers();
        VxDeliverPostedEvents(this, nullptr, 0);
    }
}

void VxRegisterMainThread()
{
    CVxThreadStorage::setValuesLookup(CVxThreadData::callingThreadStorageValues);
    CVxThreadData::current(true);
}

void VxReleaseMainThread()
{
    CVxThreadData* main = g_mainThreadData.exchange(nullptr, std::memory_order_acq_rel);
    if (!main)
        return;
    if (main->isCurrent())
        currentSlot().set(nullptr);
    main->deref();
}
