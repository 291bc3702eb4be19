#pragma once

#include "CVxRefCountedObjBase.h"

// An object that a component registers with the engine (CVxStreamingEngine::registerStreamingObject)
// because it must hear when streaming stops. The video processor tells every registered object on
// its stop and the engine lets go of it then.
//
// Threads: onStreamingStopped runs on the video processor's thread.
class CVxStreamingStopListener : public CVxRefCountedObjBase {
public:
    virtual void onStreamingStopped() = 0;
};
