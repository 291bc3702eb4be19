#pragma once

#include <cstdint>

// The counters the face context schedules its asynchronous frames by.
struct SVxcFaceCounters {
    std::uint64_t frameCount = 0;
    // Frames tracked since the last full detection.
    std::uint64_t trackedFrameCount = 0;
    // Consecutive full detections that found no face.
    std::uint64_t emptyDetectionCount = 0;
    std::uint64_t nextTrackId = 0;
};

enum class EVxcFaceJob { None = 0, Detect = 1, Track = 2 };

struct SVxcFaceFrameDecision {
    EVxcFaceJob job;
    // The worker still runs a job: the frame schedules nothing and reports the last results.
    bool workerBusy;
    // The worker's boxes are to be forgotten before the job.
    bool clearWorkerBoxes;
};

// The asynchronous mode's work for the next frame; it moves the counters of idle and forced
// detection frames. While detections find nothing only every idleDetectInterval-th frame detects;
// while faces are tracked every redetectInterval-th tracked frame does; a change of rotation or size
// always does. Interval 0 turns idle skipping or re-detection off.
SVxcFaceFrameDecision VxcScheduleFaceFrame(SVxcFaceCounters* counters, bool geometryChanged, bool workerBusy,
    bool hasTrackedFaces, bool forgetFaces, std::uint64_t idleDetectInterval, std::uint64_t redetectInterval);
