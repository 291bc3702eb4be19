/*
 * Constructs events and withdraws a still-queued one from the calling thread's queue on
 * destruction.
 */
#include "CVxEvent.h"

#include "CVxThreadData_p.h"

#include <mutex>

CVxEvent::CVxEvent(int type)
    : m_type(std::uint16_t(type))
{
}

CVxEvent::~CVxEvent()
{
    if (!isPosted())
        return;
    CVxThreadData* data = CVxThreadData::current(false);
    if (!data)
        return;
    CVxPostedEventList& queue = data->postedEvents;
    // A queued event must not be deleted while this thread holds the mutex, which is not
    // recursive.
    const std::lock_guard<std::mutex> lock(queue.mutex);
    queue.forget(this);
}

CVxTimerEvent::CVxTimerEvent(int timerId)
    : CVxEvent(Timer)
    , m_timerId(timerId)
{
}

CVxDeferredDeleteEvent::CVxDeferredDeleteEvent()
    : CVxEvent(DeferredDelete)
{
}
