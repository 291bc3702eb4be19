#pragma once

#include "CVxByteArray.h"
#include "CVxHandInference.h"
#include "CVxHandTracker.h"
#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "SVxcHandResult.h"
#include "VxcHandSchedule.h"
#include "VxcImageBuffer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CVxHandContextImplWorker;
class CVxThread;
class CVxWaitableEvent;

// The object behind a hand handle: the hand model's networks, and in detect-then-track mode the
// worker thread "hand rect generator" that detects while the caller waits, the tracked hands and
// their identities. Driven by one thread at a time.
class CVxHandContextImpl {
public:
    CVxHandContextImpl();
    ~CVxHandContextImpl();
    CVxHandContextImpl(const CVxHandContextImpl&) = delete;
    CVxHandContextImpl& operator=(const CVxHandContextImpl&) = delete;

    // Reads the hand model file at modelPath (local 8-bit encoding). 12 when it cannot be read, is
    // larger than 512 MiB or is not a hand container with both networks and descriptions (also for
    // anchors_per_output below 1 or negative counts); otherwise the networks' own init codes. A
    // second call logs and returns 0.
    int init(const char* modelPath, const SVxcHandConfig& config);
    // A frame's hands into results, emptied first. 5 for a pixel format hands are not detected in;
    // 13 without memory for the frame copy; the networks' codes. A failed detection job's code is
    // returned once, by the next call.
    int detect(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        std::vector<SVxcHandResult>* results);
    // Stores value, or 1 when it is negative, and returns what it stored.
    int setParam(int value);

    int param() const { return m_param; }
    const SVxcHandCounters& counters() const { return m_counters; }

private:
    friend class CVxHandContextImplWorker;

    int detectAndTrack(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        std::vector<SVxcHandResult>* results);
    int postDetection(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode);
    int trackHands(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode);
    // On the worker's thread.
    void runDetectionJob();

    SVxcHandConfig m_config;
    CVxByteArray m_fileBytes;
    CVxByteArray m_detectorBytes;
    CVxByteArray m_trackerBytes;
    std::unique_ptr<CVxHandInference> m_network;
    std::unique_ptr<CVxHandTracker> m_tracker;
    int m_param = 8;
    std::uint64_t m_idleDetectInterval = 8;
    std::uint64_t m_redetectInterval = 8;
    float m_scoreThreshold = 0.7f;
    SVxcHandCounters m_counters;
    std::uint64_t m_nextHandId = 0;
    std::vector<std::int64_t> m_trackedIds;
    std::map<std::int64_t, SVxcHandResult> m_tracked;
    VxcImageBuffer m_frameCopy;
    CVxHandContextImplWorker* m_worker = nullptr;
    CVxThread* m_thread = nullptr;
    int m_workerError = 0;
    std::mutex m_handContextMutex;
    std::unique_ptr<CVxWaitableEvent> m_detectDone;
    bool m_initialised = false;
};
