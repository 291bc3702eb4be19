#pragma once

#include "CVxWorkerCommandEvent_p.h"

// The events between the icon engine (on the GUI thread) and its worker.
enum EVxIconEngineEventType {
    VxIconEventResultsReady = 1000, // to the engine: the finished queue filled
    VxIconEventCommand = 1001, // to the worker: CVxIconEngineRequest
    VxIconEventWork = 1002, // to the worker: the pending queue holds requests
};

enum EVxIconEngineCommand {
    // Answered once the request the worker is making is over.
    VxIconCommandBarrier = 0,
    VxIconCommandReleaseReaders = 3,
};

class CVxIconEngineRequest : public CVxWorkerCommandEvent {
public:
    CVxIconEngineRequest(int command, CVxWaitableEvent* reply)
        : CVxWorkerCommandEvent(VxIconEventCommand, command, reply)
    {
    }
};
