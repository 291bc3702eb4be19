#pragma once

#include "CVxReplyEvent.h"
#include "IVxVideoFrame.h"
#include "SVxARSceneDetectionSetup.h"

struct SVxARSceneFrameState;

// One detection asked of the "Human Detector" worker; the reply is the scene's detectionDone, set
// also when the event is dropped undelivered, so the render never waits for nothing.
class CVxHumanDetectionEvent : public CVxReplyEvent {
public:
    static constexpr int Type = 1001;

    CVxHumanDetectionEvent(CVxWaitableEvent* reply, IVxVideoFrame* frame, SVxARSceneFrameState* state,
        const SVxARSceneDetectionSetup& setup)
        : CVxReplyEvent(Type, reply)
        , frame(VxComRetain(frame))
        , state(state)
        , setup(setup)
    {
    }

    const CVxComPtr<IVxVideoFrame> frame;
    SVxARSceneFrameState* const state; // the waiting render's
    const SVxARSceneDetectionSetup setup;
};
