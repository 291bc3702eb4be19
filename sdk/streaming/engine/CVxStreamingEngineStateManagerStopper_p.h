#pragma once

#include "CVxObject.h"

class CVxStreamingEngineStateManager;
class CVxWaitableEvent;

// Lives on the "Stopper" thread and runs the asynchronous stops there: it stops the components,
// tells the engine's main thread, then releases a synchronous stop that waits for it.
class CVxStreamingEngineStateManagerStopper : public CVxObject {
public:
    CVxStreamingEngineStateManagerStopper(CVxStreamingEngineStateManager* manager, CVxWaitableEvent* done);

protected:
    void customEvent(CVxEvent* event) override;

private:
    CVxStreamingEngineStateManager* const m_manager;
    CVxWaitableEvent* const m_done;
};
