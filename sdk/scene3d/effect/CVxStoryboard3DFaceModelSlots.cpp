/*
 * Registers built-in face models with the human detector manager on first request, fetches them by
 * the stored id and hands the ids back on release.
 */
#include "CVxStoryboard3DFaceModelSlots.h"

#include "CVxHumanDetectorManager.h"
#include "CVxMessageLogger.h"

CVx3DModelScene* CVxStoryboard3DFaceModelSlots::faceModel(int kind, bool detectorSelector, std::uint32_t importFlags)
{
    std::int32_t id = -1;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const bool registered = CVxHumanDetectorManager::registerFakeFaceModel(detectorSelector, kind, m_ids[kind]);
        if (!registered) {
            CVxMessageLogger().error() << "Failed to register builtin scene loader with type: " << kind;
            return nullptr;
        }
        // Copied under the lock, because release may set the slot back to -1 while the model is
        // being fetched.
        id = m_ids[kind];
    }
    // Imported outside the lock: the manager hands every caller of an id the one scene.
    return CVxHumanDetectorManager::fakeFaceModel(id, detectorSelector, int(importFlags));
}

void CVxStoryboard3DFaceModelSlots::release(bool detectorSelector)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (std::int32_t& id : m_ids) {
        // -1 marks a free slot; resetting it keeps a second release from returning the same id
        // twice.
        if (id != -1)
            CVxHumanDetectorManager::releaseFakeFaceModel(detectorSelector, id);
        id = -1;
    }
}
