#include "VxcFaceSchedule.h"

SVxcFaceFrameDecision VxcScheduleFaceFrame(SVxcFaceCounters* counters, bool geometryChanged, bool workerBusy,
    bool hasTrackedFaces, bool forgetFaces, std::uint64_t idleDetectInterval, std::uint64_t redetectInterval)
{
    if (workerBusy)
        return { EVxcFaceJob::None, true, false };
    const std::uint64_t empty = counters->emptyDetectionCount;
    if (idleDetectInterval != 0 && empty != 0 && empty % idleDetectInterval != 0) {
        ++counters->emptyDetectionCount;
        return { EVxcFaceJob::None, false, empty % idleDetectInterval == 4 || forgetFaces };
    }
    const std::uint64_t tracked = counters->trackedFrameCount;
    const bool redetectDue = redetectInterval != 0 && tracked != 0 && tracked % redetectInterval == 0;
    const bool requested = geometryChanged || redetectDue;
    if (requested)
        counters->trackedFrameCount = 0;
    if (!hasTrackedFaces || requested)
        return { EVxcFaceJob::Detect, false, forgetFaces && !hasTrackedFaces };
    return { EVxcFaceJob::Track, false, false };
}
