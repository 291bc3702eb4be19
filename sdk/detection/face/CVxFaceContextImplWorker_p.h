#pragma once

#include "CVxObject.h"
#include "VxcFaceTrackerGeometry.h"

#include <cstdint>
#include <map>
#include <mutex>

class CVxFaceContextImpl;

// The face context's full detections on the "rect generator" thread: event 1000 runs one job with
// jobMutex held, which the caller only tries.
class CVxFaceContextImplWorker : public CVxObject {
public:
    static constexpr int kDetectEvent = 1000;

    explicit CVxFaceContextImplWorker(CVxFaceContextImpl* context)
        : m_context(context)
    {
    }

    std::mutex jobMutex;
    // Copies of the context's tracked boxes made by the last tracking step; written only while no
    // job runs.
    std::map<std::uint64_t, SVxcFaceBox> workerDetectorBoxes;
    std::map<std::uint64_t, SVxcFaceBox> workerBoxes;
    // 0 nothing, 1 full detection, 2 tracking: what the caller scheduled on the current frame.
    int job = 0;

protected:
    void customEvent(CVxEvent* event) override;

private:
    CVxFaceContextImpl* m_context;
};
