#pragma once

#include "CVxWorkerCommandEvent_p.h"

// The events between the waveform engine (on the GUI thread) and its worker.
enum EVxWaveformEngineEventType {
    VxWaveformEventResultsReady = 1000, // to the engine: the finished queue filled
    VxWaveformEventWork = 1001, // to the worker: the pending queue holds requests
    VxWaveformEventControl = 1002, // to the worker: CVxWaveformEngineRequest
};

enum EVxWaveformEngineCommand {
    // Answered once the request the worker computes is over.
    VxWaveformCommandBarrier = 0,
    VxWaveformCommandReleaseReaders = 3,
};

class CVxWaveformEngineRequest : public CVxWorkerCommandEvent {
public:
    CVxWaveformEngineRequest(int command, CVxWaitableEvent* reply)
        : CVxWorkerCommandEvent(VxWaveformEventControl, command, reply)
    {
    }
};
