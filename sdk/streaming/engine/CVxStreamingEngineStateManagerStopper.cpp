#include "CVxStreamingEngineStateManagerStopper_p.h"

#include "CVxStreamingEngineStateManager.h"
#include "VxEngineMainThreadEvents.h"

CVxStreamingEngineStateManagerStopper::CVxStreamingEngineStateManagerStopper(
    CVxStreamingEngineStateManager* manager, CVxWaitableEvent* done)
    : m_manager(manager)
    , m_done(done)
{
}

void CVxStreamingEngineStateManagerStopper::customEvent(CVxEvent* event)
{
    if (event->type() != VxEventStopperStop) {
        CVxObject::customEvent(event);
        return;
    }
    m_manager->stopComponents(static_cast<CVxStreamingEngineAsyncStopEvent*>(event)->flags);
    m_manager->postAsyncStopFinished();
    m_done->set();
}
