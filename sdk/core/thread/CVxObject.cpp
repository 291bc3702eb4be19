#include "CVxObject.h"

#include "CVxEvent.h"
#include "CVxMessageLogger.h"
#include "CVxObject_p.h"
#include "CVxThread.h"
#include "CVxThreadData_p.h"
#include "CVxThread_p.h"

#include <functional>

CVxObjectData::~CVxObjectData()
{
    if (CVxThreadData* data = threadData.load(std::memory_order_relaxed))
        data->deref();
}

SVxObjectExtra& CVxObjectPrivate::ensureExtra()
{
    if (!extra)
        extra = std::make_unique<SVxObjectExtra>();
    return *extra;
}

CVxObject::CVxObject()
    : CVxObject(std::make_unique<CVxObjectPrivate>())
{
}

CVxObject::CVxObject(std::unique_ptr<CVxObjectPrivate> dd)
    : d(std::move(dd))
{
    d->q = this;
    // An adopted thread object arrives bound to its own data.
    if (d->threadData.load(std::memory_order_relaxed))
        return;
    CVxThreadData* data = CVxThreadData::current(true);
    data->ref();
    d->threadData.store(data, std::memory_order_relaxed);
}

CVxObject::~CVxObject()
{
    d->stopTimersAtDestruction();
    removePostedEvents(this, 0);
}

CVxThread* CVxObject::thread() const
{
    return d->threadData.load(std::memory_order_acquire)->thread.load(std::memory_order_acquire);
}

CVxString CVxObject::objectName() const
{
    return d->extra ? d->extra->objectName : CVxString();
}

void CVxObject::setObjectName(const CVxString& name)
{
    SVxObjectExtra& extra = d->ensureExtra();
    if (extra.objectName != name)
        extra.objectName = name;
}

bool CVxObject::event(CVxEvent* event)
{
    switch (event->type()) {
    case CVxEvent::Timer:
        timerEvent(static_cast<CVxTimerEvent*>(event));
        return true;
    case CVxEvent::ThreadChange:
        // Timers belong to a thread's loop and do not follow the object.
        if (d->hasTimers()) {
            CVxMessageLogger().warning("Stop all object's timers while moving object to another thread!");
            d->stopTimers();
        }
        return true;
    case CVxEvent::DeferredDelete:
        // The one owner of an object that asked for its deferred deletion is the object itself.
        delete this;
        return true;
    default:
        break;
    }
    if (event->type() < CVxEvent::User)
        return false;
    customEvent(event);
    return true;
}

void CVxObject::timerEvent(CVxTimerEvent*) { }

void CVxObject::customEvent(CVxEvent*) { }

namespace {

// Locks two queue mutexes, the one at the lower address first: moveToThread is the only operation
// that holds two, and one order keeps two moves between the same threads from deadlocking.
class CVxQueuePairLock {
public:
    CVxQueuePairLock(std::mutex& a, std::mutex& b)
        : m_lower(std::less<std::mutex*>()(&a, &b) ? a : b)
        , m_higher(std::less<std::mutex*>()(&a, &b) ? b : a)
    {
    }

private:
    std::lock_guard<std::mutex> m_lower;
    std::lock_guard<std::mutex> m_higher;
};

} // namespace

void CVxObject::moveToThread(CVxThread* target)
{
    CVxThreadData* data = d->threadData.load(std::memory_order_relaxed);
    CVxThread* own = data->thread.load(std::memory_order_acquire);
    if (own == target)
        return;
    CVxThreadData* calling = CVxThreadData::current(true);
    CVxThreadData* targetData = target ? CVxThreadPrivate::get(target)->data : nullptr;
    // The one exception: an object of no thread may be taken into the calling thread.
    const bool takenIntoCallingThread = !own && targetData == calling;
    if (!takenIntoCallingThread && data != calling) {
        CVxMessageLogger().warning("CVxObject::moveToThread: Current thread (%p) is not the object's thread (%p).\n"
                                   "Cannot move to target thread (%p)\n",
            static_cast<void*>(calling->thread.load()), static_cast<void*>(own), static_cast<void*>(target));
        return;
    }

    CVxEvent threadChange(CVxEvent::ThreadChange);
    notify(this, &threadChange);

    if (!targetData)
        targetData = new CVxThreadData(0); // a data of no thread, held by this object alone
    data->ref(); // keeps the old data while its mutex is held
    {
        const CVxQueuePairLock lock(data->postedEvents.mutex, targetData->postedEvents.mutex);
        if (data->postedEvents.moveEntriesOf(this, targetData->postedEvents) > 0)
            targetData->wakeUp();
        targetData->ref();
        data->deref();
        d->threadData.store(targetData, std::memory_order_release);
    }
    data->deref();
}
