#pragma once

#include <cstdint>

// The counters a detect-then-track hand context schedules its frames by.
struct SVxcHandCounters {
    std::uint64_t frameCount = 0;
    // Frames tracked since the last full detection.
    std::uint64_t trackedFrames = 0;
    // Frames since a detection last found a hand.
    std::uint64_t missCount = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    int lastRotationCode = 0;
};

enum class EVxcHandFrameWork {
    // A detection job is still finishing: the frame only reports.
    Busy,
    // Nothing found lately: the frame does no work.
    Idle,
    // As Idle, and the reported hands are dropped.
    IdleAndClear,
    Detect,
    Track,
};

struct SVxcHandFrameDecision {
    EVxcHandFrameWork work;
    // The frame's size or rotation differs from the last frame's: it reports no hands.
    bool geometryChanged;
};

// The work of the next frame; counts it and, for idle and forced detection frames, moves the counters
// as the schedule does. Interval 0 turns idle skipping or re-detection off.
SVxcHandFrameDecision VxcScheduleHandFrame(SVxcHandCounters* counters, int width, int height, int rotationCode,
    bool workerBusy, bool hasTrackedHands, std::uint64_t idleDetectInterval, std::uint64_t redetectInterval);
