#include "VxcHandSchedule.h"

SVxcHandFrameDecision VxcScheduleHandFrame(SVxcHandCounters* counters, int width, int height, int rotationCode,
    bool workerBusy, bool hasTrackedHands, std::uint64_t idleDetectInterval, std::uint64_t redetectInterval)
{
    const bool geometryChanged = counters->frameCount > 0
        && (rotationCode != counters->lastRotationCode || width != counters->lastWidth
            || height != counters->lastHeight);
    ++counters->frameCount;
    counters->lastWidth = width;
    counters->lastHeight = height;
    counters->lastRotationCode = rotationCode;
    if (workerBusy)
        return { EVxcHandFrameWork::Busy, geometryChanged };
    if (idleDetectInterval != 0 && counters->missCount != 0 && counters->missCount % idleDetectInterval != 0) {
        const bool clear = counters->missCount % idleDetectInterval == 4;
        ++counters->missCount;
        return { clear ? EVxcHandFrameWork::IdleAndClear : EVxcHandFrameWork::Idle, geometryChanged };
    }
    const bool redetectDue
        = redetectInterval != 0 && counters->trackedFrames != 0 && counters->trackedFrames % redetectInterval == 0;
    const bool forced = geometryChanged || redetectDue;
    if (forced)
        counters->trackedFrames = 0;
    return { forced || !hasTrackedHands ? EVxcHandFrameWork::Detect : EVxcHandFrameWork::Track, geometryChanged };
}
