#pragma once

#include "CVxWaitableEvent.h"
#include "IVxHumanDetector.h"

#include <array>
#include <atomic>
#include <memory>

class CVxHumanDetectorLoadingWorker;
class CVxHumanDetectorManager;
class CVxThread;

// One set of detectors, one per detector index, that one requester uses: the shared registration
// or the effect that reserved it. Its detectors load on its own "Human Detector Loader" thread.
//
// Threads: id and reserved are guarded by the manager's mutex. A detector pointer is published
// once, fully set up, and read without a lock; the rest belongs to the one requester and, during a
// load, to the loader thread.
class CVxHumanDetectorEntry {
public:
    explicit CVxHumanDetectorEntry(CVxHumanDetectorManager& manager);
    // Stops the loader thread, then releases the detectors.
    ~CVxHumanDetectorEntry();
    CVxHumanDetectorEntry(const CVxHumanDetectorEntry&) = delete;
    CVxHumanDetectorEntry& operator=(const CVxHumanDetectorEntry&) = delete;

    // Sets up the detector of the index from the first registered model and adds the others it
    // lacks; false at the first model that fails (what loaded before stays, and the failure is
    // remembered for the manager's current generation of models).
    bool load(int index);
    // load on the loader thread; unless noWait, waits for it. Whether the detector is there now.
    // An index whose load failed is not looked for again until another model is registered, so
    // that a missing model file costs one look per entry, not one per frame.
    bool loadDetector(int index, bool noWait);
    IVxHumanDetector* detector(int index) const;

    int id = -1;
    bool reserved = false;

private:
    bool loadModels(int index);

    CVxHumanDetectorManager& m_manager;
    std::array<std::atomic<IVxHumanDetector*>, 4> m_detectors {};
    std::array<std::uint64_t, 4> m_loadedTypes {};
    // The manager's generation in which each index last failed to load; -1 while none did.
    std::array<std::atomic<int>, 4> m_failedGenerations { -1, -1, -1, -1 };
    std::unique_ptr<CVxThread> m_loaderThread;
    std::unique_ptr<CVxHumanDetectorLoadingWorker> m_loaderWorker;
    CVxWaitableEvent m_loadDone { false, false };
};
