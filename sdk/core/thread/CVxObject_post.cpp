#include "CVxObject.h"

#include "CVxEvent.h"
#include "CVxMessageLogger.h"
#include "CVxObject_p.h"
#include "CVxTakenEvents_p.h"
#include "CVxThreadData_p.h"

#include <memory>

namespace {

// One delivery nested in a thread, for as long as the handler runs.
class CVxLoopLevelScope {
public:
    explicit CVxLoopLevelScope(CVxThreadData& data)
        : m_data(data)
    {
        ++m_data.loopLevel;
    }
    ~CVxLoopLevelScope() { --m_data.loopLevel; }

    CVxLoopLevelScope(const CVxLoopLevelScope&) = delete;
    CVxLoopLevelScope& operator=(const CVxLoopLevelScope&) = delete;

private:
    CVxThreadData& m_data;
};

// Whether a deferred delete may be carried out at this loop level: once the thread has come back out
// of the delivery that posted it; one posted outside any delivery (or from another thread) by a pass
// that runs inside a delivery; and any by an explicit pass for deferred deletes at its own level.
bool deferredDeleteIsDue(const CVxEvent* event, int loopLevel, int passType)
{
    const int posted = static_cast<const CVxDeferredDeleteEvent*>(event)->loopLevel();
    return posted > loopLevel || (posted == 0 && loopLevel > 0)
        || (passType == CVxEvent::DeferredDelete && posted == loopLevel);
}

} // namespace

CVxThreadData* CVxObjectPrivate::lockPostedEvents(std::unique_lock<std::mutex>& lock) const
{
    CVxThreadData* data = threadData.load(std::memory_order_acquire);
    while (data) {
        lock = std::unique_lock<std::mutex>(data->postedEvents.mutex);
        CVxThreadData* now = threadData.load(std::memory_order_acquire);
        if (now == data)
            return data;
        lock.unlock(); // the object moved meanwhile
        data = now;
    }
    return nullptr;
}

void CVxObject::postEvent(CVxObject* receiver, CVxEvent* event)
{
    std::unique_ptr<CVxEvent> owned(event);
    if (!receiver) {
        CVxMessageLogger().warning("CVxObject::postEvent: Unexpected null receiver");
        return;
    }
    CVxObjectPrivate* rd = receiver->d.get();
    std::unique_lock<std::mutex> lock; // released before owned deletes a refused event
    CVxThreadData* data = rd->lockPostedEvents(lock);
    if (!data)
        return;
    if (event->type() == CVxEvent::DeferredDelete) {
        // Only the first deferred delete of an object survives.
        if (rd->flags & CVxObjectPrivate::DeferredDeletePosted)
            return;
        rd->flags |= CVxObjectPrivate::DeferredDeletePosted;
        if (data->isCurrent())
            static_cast<CVxDeferredDeleteEvent*>(event)->m_loopLevel = data->loopLevel;
    }
    data->postedEvents.append(receiver, owned.release());
    // Once unlocked, the receiver may be delivered and gone, and with it the last other reference.
    data->ref();
    lock.unlock();
    data->wakeUp();
    data->deref();
}

bool CVxObject::notify(CVxObject* receiver, CVxEvent* event)
{
    if (!receiver) {
        CVxMessageLogger().warning("CVxObject::notify: Unexpected null receiver");
        return true;
    }
    // The handler may delete the receiver, and with it the last reference of a data of no thread.
    CVxThreadData* data = receiver->d->threadData.load(std::memory_order_acquire);
    data->ref();
    bool handled;
    {
        const CVxLoopLevelScope delivery(*data);
        handled = receiver->event(event);
    }
    data->deref();
    return handled;
}

void CVxObject::sendPostedEvents(CVxObject* receiver, int type)
{
    CVxThreadData* data = CVxThreadData::current(true);
    if (receiver && receiver->d->threadData.load(std::memory_order_acquire) != data) {
        CVxMessageLogger().warning(
            "CVxObject::sendPostedEvents: Cannot send posted events for objects in another thread");
        return;
    }
    VxDeliverPostedEvents(data, receiver, type);
}

void VxDeliverPostedEvents(CVxThreadData* data, CVxObject* receiver, int type)
{
    CVxPostedEventList& queue = data->postedEvents;
    std::unique_lock<std::mutex> lock(queue.mutex);
    if (queue.size() == 0 || (receiver && CVxObjectPrivate::get(receiver)->postedEvents == 0))
        return;
    ++queue.passCount;
    const bool fullPass = !receiver && type == 0;
    // Events appended during the pass wait for the next one.
    const int examined = queue.size();
    for (int i = 0; i < examined && i < queue.size(); ++i) {
        const SVxPostedEvent& entry = queue.at(i);
        if (!entry.event || (receiver && entry.receiver != receiver) || (type && entry.event->type() != type))
            continue;
        if (entry.event->type() == CVxEvent::DeferredDelete
            && !deferredDeleteIsDue(entry.event, data->loopLevel, type)) {
            if (fullPass)
                queue.moveToBack(i);
            continue;
        }
        CVxObject* target = entry.receiver;
        std::unique_ptr<CVxEvent> event = queue.take(i);
        lock.unlock();
        {
            const CVxLoopLevelScope delivery(*data);
            target->event(event.get());
        }
        event.reset();
        lock.lock();
    }
    if (--queue.passCount == 0)
        queue.dropLeadingHoles();
}

void CVxObject::removePostedEvents(CVxObject* receiver, int type)
{
    CVxTakenEvents taken; // deleted after the mutex is released
    std::unique_lock<std::mutex> lock;
    CVxThreadData* data = nullptr;
    if (receiver) {
        data = receiver->d->lockPostedEvents(lock);
        if (!data || receiver->d->postedEvents == 0)
            return;
    } else {
        data = CVxThreadData::current(true);
        lock = std::unique_lock<std::mutex>(data->postedEvents.mutex);
    }
    CVxPostedEventList& queue = data->postedEvents;
    const auto matches = [receiver, type](const SVxPostedEvent& entry) {
        return (!receiver || entry.receiver == receiver) && (!type || entry.event->type() == type);
    };
    // A running pass walks the queue by index: it keeps its length until the pass ends.
    queue.takeMatching(matches, queue.passCount == 0, taken);
    lock.unlock();
}

void CVxObject::deleteLater()
{
    postEvent(this, new CVxDeferredDeleteEvent());
}
