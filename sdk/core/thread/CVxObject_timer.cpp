/*
 * Records each timer twice: in the thread's timer list and in the object's timerIds, which decides
 * whether killTimer accepts an id. Starting and stopping update both on the object's thread, and
 * an id is released only after the list has dropped it. Destruction on another thread leaves the
 * list alone and hands the ids over instead.
 */
#include "CVxObject.h"

#include "CVxMessageLogger.h"
#include "CVxObject_p.h"
#include "CVxThreadData_p.h"
#include "VxTimerId_p.h"

#include <algorithm>

int CVxObject::startTimer(int intervalMs)
{
    if (intervalMs <= 0) {
        CVxMessageLogger().warning("CVxObject::startTimer: Timers cannot have negative or zero intervals");
        return 0;
    }
    CVxThreadData* data = d->threadData.load(std::memory_order_relaxed);
    if (data->adopted) {
        CVxMessageLogger().warning(
            "CVxObject::startTimer: Timers can only be used with threads started with CVxThread");
        return 0;
    }
    if (!data->isCurrent()) {
        CVxMessageLogger().warning("CVxObject::startTimer: Timers cannot be started from another thread");
        return 0;
    }
    const int id = VxAllocateTimerId();
    // Nothing is registered or recorded yet, so a failed allocation needs no undoing.
    if (id == 0)
        return 0;
    data->timers.registerTimer(id, intervalMs, this);
    d->ensureExtra().timerIds.push_back(id);
    return id;
}

void CVxObject::killTimer(int id)
{
    CVxThreadData* data = d->threadData.load(std::memory_order_relaxed);
    if (!data->isCurrent()) {
        CVxMessageLogger().warning("CVxObject::killTimer: Timers cannot be stopped from another thread");
        return;
    }
    if (id == 0 || !d->extra)
        return;
    std::vector<int>& ids = d->extra->timerIds;
    const auto found = std::find(ids.begin(), ids.end(), id);
    // Only this object's ids are searched, so it cannot stop a timer of another object.
    if (found == ids.end()) {
        CVxMessageLogger().warning(
            "CVxObject::killTimer(): Error: timer id %d is not valid for object %p (%s), timer has not been killed", id,
            static_cast<void*>(this), objectName().toLocal8Bit().constData());
        return;
    }
    data->timers.unregisterTimer(id);
    ids.erase(found);
    VxReleaseTimerId(id);
}

// Dereferences extra untested, so callers check hasTimers() first.
void CVxObjectPrivate::stopTimers()
{
    threadData.load(std::memory_order_relaxed)->timers.unregisterTimers(q);
    for (int id : extra->timerIds)
        VxReleaseTimerId(id);
    extra->timerIds.clear();
}

void CVxObjectPrivate::stopTimersAtDestruction()
{
    if (!hasTimers())
        return;
    CVxThreadData* data = threadData.load(std::memory_order_relaxed);
    if (data->isCurrent()) {
        stopTimers();
        return;
    }
    CVxMessageLogger().warning("CVxObject::~CVxObject: Timers cannot be stopped from another thread");
    // The timer list belongs to its thread; that thread drops the timers before they reach this object.
    data->dropTimersLater(extra->timerIds);
    // The ids are not released here, because the other thread's timer list may still hold them.
    extra->timerIds.clear();
}
