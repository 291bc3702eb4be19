#pragma once

#include "CVxStreamingComponent.h"
#include "SVxVideoResolution.h"
#include "VxResult.h"

#include <cstdint>

class IVxVideoFrame;

// What the engine asks of its video source beyond posted events.
class IVxEngineVideoSource : public CVxStreamingComponent {
public:
    // Called on the GUI thread for every seek; the source serves the newest one and drops the
    // ones it has not reached yet.
    virtual void queueSeekRequest(std::int32_t timelineId, std::int64_t time, std::int32_t liveWindowId,
        const SVxVideoResolution& resolution, std::int32_t flags)
        = 0;
    // Any thread: a host picture for the buffer capture device of the running preview, timed in
    // microseconds on any clock that only goes forward; an error when no buffer device runs.
    virtual VxResult pushBufferCaptureFrame(IVxVideoFrame* hostFrame, std::int64_t time) = 0;
};
