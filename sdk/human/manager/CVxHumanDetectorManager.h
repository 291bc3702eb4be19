#pragma once

#include "CVxHumanDetectorEntry.h"
#include "SVxHumanModelSlot.h"

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>

class CVx3DModelScene;

// The process-wide registry of detection models and the detector entries that effects reserve.
// There are two instances, chosen by a selector; the application registers with true. Models
// registered at start-up load into detectors on each entry's loader thread; fake-face 3D models
// are imported once per id and kept until released.
//
// Threads: the mutex guards the entries, their reserved flags and the fake faces and is never
// held while a load is waited for; the slot table has a lock of its own, which the loader threads
// take to copy a slot. The instance pointers are swapped atomically.
class CVxHumanDetectorManager {
public:
    // Request bits of requestDetector.
    static constexpr int kRequestShared = 0x1;
    static constexpr int kRequestLoad = 0x2;
    static constexpr int kRequestDetector0 = 0x4; // and 0x8, 0x10, 0x20 for detectors 1 to 3

    CVxHumanDetectorManager() = default;
    ~CVxHumanDetectorManager();
    CVxHumanDetectorManager(const CVxHumanDetectorManager&) = delete;
    CVxHumanDetectorManager& operator=(const CVxHumanDetectorManager&) = delete;

    // The instance of the selector, made when there is none.
    static CVxHumanDetectorManager* ensureInstance(bool selector);
    static CVxHumanDetectorManager* instance(bool selector);
    // Takes the instance out and destroys it.
    static void closeInstance(bool selector);

    static int slotForFeatures(std::uint64_t flags);
    static int detectorIndexForFeatures(std::uint64_t flags);
    // The flags a detector of the index is set up or extended with for a slot.
    static std::uint64_t detectorFlags(const SVxHumanModelSlot& slot, int index);

    static bool requestDetector(bool selector, int& id, int requestBits);
    static IVxHumanDetector* detectorFor(int id, int index, bool selector, bool noWait);
    // An entry of the id exists and is reserved.
    static bool isDetectorReady(bool selector, int id);
    static bool releaseDetector(bool selector, int id, bool keep);
    static bool registerFakeFaceModel(bool selector, int kind, int& id);
    static CVx3DModelScene* fakeFaceModel(int id, bool selector, int importFlags);
    static bool releaseFakeFaceModel(bool selector, int id);

    // Records a model in its slot; false for flags with no model type. The flags are normalised.
    bool recordModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t flags,
        CVxHumanDetectorSettings* settings, bool isDefault);
    // Loads the detectors of entry 0 that the flags select, on the calling thread.
    bool loadIntoSharedEntry(std::uint64_t flags);
    // A copy of a slot and the second path to use with it.
    SVxHumanModelSlot slot(int index);
    // Counts the models recorded: a detector index whose load failed waits for the next one.
    int generation() const { return m_generation.load(std::memory_order_acquire); }
    // Some detector of an entry was set up or extended with a model of these types.
    void noteLoaded(std::uint64_t modelTypes) { m_loadedTypes.fetch_or(modelTypes, std::memory_order_acq_rel); }
    // Whether a model of any of the types has loaded into a detector of the selector's manager.
    static bool isModelLoaded(bool selector, std::uint64_t modelTypes);

private:
    struct SFakeFace {
        int kind = -1;
        CVx3DModelScene* scene = nullptr;
        CVxString path;
    };

    CVxHumanDetectorEntry* takeEntry(int id, bool reserve);
    void destroyFakeFace(SFakeFace& face);

    std::mutex m_mutex;
    int m_lastEntryId = -1;
    std::map<int, std::unique_ptr<CVxHumanDetectorEntry>> m_entries;
    std::mutex m_slotMutex;
    std::array<SVxHumanModelSlot, 9> m_slots;
    CVxString m_defaultSecondPath;
    std::atomic<int> m_generation { 0 };
    std::atomic<std::uint64_t> m_loadedTypes { 0 };
    int m_lastFakeFaceId = -1;
    std::unordered_map<int, SFakeFace> m_fakeFaces;
};
