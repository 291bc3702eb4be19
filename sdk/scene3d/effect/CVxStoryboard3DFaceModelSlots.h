#pragma once

#include <array>
#include <cstdint>
#include <mutex>

class CVx3DModelScene;

// The loader ids that one 3D storyboard effect registered its built-in face models under with the
// human detector manager, one slot per model kind. The manager imports and keeps the models; the
// effect gives the ids back when it releases its renderer.
//
// Threads: the render thread and the effect's preloader both fetch models; the mutex guards the
// ids, never an import.
class CVxStoryboard3DFaceModelSlots {
public:
    static constexpr int kSlotCount = 10;

    CVxStoryboard3DFaceModelSlots() { m_ids.fill(-1); }
    CVxStoryboard3DFaceModelSlots(const CVxStoryboard3DFaceModelSlots&) = delete;
    CVxStoryboard3DFaceModelSlots& operator=(const CVxStoryboard3DFaceModelSlots&) = delete;

    // The manager's model of the kind (0 to 9), registered in its slot on first use; null, with an
    // error, when the selector's manager does not exist.
    CVx3DModelScene* faceModel(int kind, bool detectorSelector, std::uint32_t importFlags);
    // Every registered id goes back to the selector's manager; the slots are free again.
    void release(bool detectorSelector);

private:
    std::mutex m_mutex;
    std::array<std::int32_t, kSlotCount> m_ids;
};
