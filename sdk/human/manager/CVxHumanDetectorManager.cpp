/*
 * Keeps the registered models, the detector entries and the fake-face scenes of each selector's
 * instance. recordModel files a model in one of nine slots, from which the entries copy when they
 * load. A requester gets an entry id from requestDetector, fetches detectors with detectorFor and
 * gives the entry back through releaseDetector. The static calls look the instance up and fail
 * when ensureInstance has not made one.
 */
#include "CVxHumanDetectorManager.h"

#include "CVxMessageLogger.h"
#include "IVxFakeFaceSceneImporter.h"
#include "VxFakeFaceModels.h"
#include "VxHumanFeatureFlags.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<CVxHumanDetectorManager*> s_managerInstances[2] {};

std::atomic<CVxHumanDetectorManager*>& managerInstanceOf(bool selector)
{
    return s_managerInstances[selector ? 1 : 0];
}

// The mode and variant bits that the detector of each index is set up with.
constexpr std::uint64_t kManagerIndexMasks[4] = { 0x2028, 0x2070, 0xa060, 0x2048 };

} // namespace

CVxHumanDetectorManager::~CVxHumanDetectorManager()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared here and not left to the member destructors: the slots are declared after the
    // entries and would go first, while a loader thread might still copy one. Joining under this
    // mutex cannot deadlock on a load, since loads take only the slot mutex.
    m_entries.clear();
    for (auto& entry : m_fakeFaces)
        destroyFakeFace(entry.second);
    m_fakeFaces.clear();
}

CVxHumanDetectorManager* CVxHumanDetectorManager::ensureInstance(bool selector)
{
    std::atomic<CVxHumanDetectorManager*>& slot = managerInstanceOf(selector);
    if (CVxHumanDetectorManager* existing = slot.load(std::memory_order_acquire))
        return existing;
    // Installed only over null: an instance another thread installed first may be in use, so the
    // loser is the new one.
    auto created = std::make_unique<CVxHumanDetectorManager>();
    CVxHumanDetectorManager* expected = nullptr;
    // On failure the exchange writes the winner's pointer into expected, and the unique_ptr
    // deletes the instance made here. On success the slot owns it until closeInstance.
    if (slot.compare_exchange_strong(expected, created.get(), std::memory_order_acq_rel))
        return created.release();
    return expected;
}

CVxHumanDetectorManager* CVxHumanDetectorManager::instance(bool selector)
{
    return managerInstanceOf(selector).load(std::memory_order_acquire);
}

void CVxHumanDetectorManager::closeInstance(bool selector)
{
    // The pointer is taken out before the delete, so later lookups find null. Pointers and
    // detectors obtained earlier end with the instance.
    delete managerInstanceOf(selector).exchange(nullptr, std::memory_order_acq_rel);
}

int CVxHumanDetectorManager::slotForFeatures(std::uint64_t flags)
{
    static constexpr std::uint64_t kSlotBits[9] = { 0x3, 0x80, 0x4, 0x100, 0x4000, 0x10000, 0x600, 0x800, 0x1000 };
    // The first match wins, so flags with several types land in the lowest slot: 0x81 gives 0,
    // while 0x80 alone gives 1. Both 0x200 and 0x400 give 6 and so replace each other's model.
    for (int slot = 0; slot < 9; ++slot) {
        if (flags & kSlotBits[slot])
            return slot;
    }
    return -1;
}

int CVxHumanDetectorManager::detectorIndexForFeatures(std::uint64_t flags)
{
    // The order is a priority: image mode beats tracked video, and either beats the variant. Flags
    // with none of the three fall to detector 0.
    if (flags & VxHumanFeature::ModeImage)
        return 1;
    if (flags & VxHumanFeature::ModeTrackedVideo)
        return 2;
    if (flags & VxHumanFeature::VariantB)
        return 3;
    return 0;
}

std::uint64_t CVxHumanDetectorManager::detectorFlags(const SVxHumanModelSlot& slot, int index)
{
    // Type and sub-feature bits pass unchanged; mode and variant bits are cut to what the index
    // supports. From 0x2060 the last term keeps 0x2020 for index 0 and 0x2060 for index 1. An
    // index out of range keeps them all.
    const std::uint64_t mask = index >= 0 && index < 4 ? kManagerIndexMasks[index] : VxHumanFeature::ModeAndVariantMask;
    return (slot.flags & VxHumanFeature::ModelTypeMask) | (slot.flags & VxHumanFeature::SubFeatureMask)
        | (slot.flags & mask);
}

bool CVxHumanDetectorManager::recordModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t flags,
    CVxHumanDetectorSettings* settings, bool isDefault)
{
    const int index = slotForFeatures(flags);
    if (index < 0)
        return false;
    const std::lock_guard<std::mutex> lock(m_slotMutex);
    SVxHumanModelSlot& slot = m_slots[std::size_t(index)];
    slot.flags = flags;
    slot.modelPath = modelPath;
    slot.secondPath = secondPath;
    // The slot takes a reference of its own, and does so before the reset, in case it already
    // holds this same object.
    if (settings)
        settings->addRef();
    slot.settings.reset(settings);
    // An empty path leaves the earlier default in place; slot() lends the default to models
    // recorded without a second path.
    if (isDefault && !secondPath.isEmpty())
        m_defaultSecondPath = secondPath;
    // Makes entries that remember a failed load try again.
    m_generation.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

SVxHumanModelSlot CVxHumanDetectorManager::slot(int index)
{
    // Copied under the lock, so a loader can work from the copy while recordModel replaces the
    // slot. The index must be 0 to 8.
    const std::lock_guard<std::mutex> lock(m_slotMutex);
    SVxHumanModelSlot copy = m_slots[std::size_t(index)];
    if (copy.secondPath.isEmpty())
        copy.secondPath = m_defaultSecondPath;
    return copy;
}

bool CVxHumanDetectorManager::isModelLoaded(bool selector, std::uint64_t modelTypes)
{
    const CVxHumanDetectorManager* manager = instance(selector);
    // Bits are only ever added, so a type still counts as loaded after the entry that loaded it is
    // destroyed.
    return manager && (manager->m_loadedTypes.load(std::memory_order_acquire) & modelTypes);
}

bool CVxHumanDetectorManager::loadIntoSharedEntry(std::uint64_t flags)
{
    // Ids count up from 0, so entry 0 is the first that takeEntry makes; until then this returns
    // false.
    CVxHumanDetectorEntry* entry = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_entries.find(0);
        if (found == m_entries.end())
            return false;
        entry = found->second.get();
    }
    const bool video = flags & VxHumanFeature::ModeVideo;
    const std::pair<bool, int> loads[]
        = { { video && (flags & VxHumanFeature::VariantA), 0 }, { video && (flags & VxHumanFeature::VariantB), 3 },
              { bool(flags & VxHumanFeature::ModeImage), 1 }, { bool(flags & VxHumanFeature::ModeTrackedVideo), 2 } };
    // Calls load directly, so a detector that exists already gains the models recorded since.
    // Several indices may be selected; the first failure stops the rest, and selecting none
    // succeeds.
    for (const auto& [selected, index] : loads) {
        if (selected && !entry->load(index))
            return false;
    }
    return true;
}

// Prefers the entry of the given id if it is free, then the free entry with the lowest id, and
// makes a new one only when all are reserved. A caller may therefore get another id than it asked
// for.
CVxHumanDetectorEntry* CVxHumanDetectorManager::takeEntry(int id, bool reserve)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    CVxHumanDetectorEntry* entry = nullptr;
    const auto found = m_entries.find(id);
    if (found != m_entries.end() && !found->second->reserved) {
        entry = found->second.get();
    } else {
        for (auto& candidate : m_entries) {
            if (!candidate.second->reserved) {
                entry = candidate.second.get();
                break;
            }
        }
    }
    if (!entry) {
        auto created = std::make_unique<CVxHumanDetectorEntry>(*this);
        created->id = ++m_lastEntryId;
        entry = created.get();
        m_entries.emplace(entry->id, std::move(created));
    }
    // An entry taken without reserving stays free, which is how several shared requesters end up
    // on the same one.
    entry->reserved = reserve;
    return entry;
}

bool CVxHumanDetectorManager::requestDetector(bool selector, int& id, int requestBits)
{
    CVxHumanDetectorManager* manager = instance(selector);
    if (!manager)
        return false;
    CVxHumanDetectorEntry* entry = manager->takeEntry(id, !(requestBits & kRequestShared));
    if (requestBits & kRequestLoad) {
        // Bits 0x16, for example, are load (0x2) plus detectors 0 (0x4) and 2 (0x10). The
        // manager's mutex is already released, so waiting for these loads does not block other
        // requesters.
        for (int index = 0; index < 4; ++index) {
            if ((requestBits & (kRequestDetector0 << index)) && !entry->loadDetector(index, false))
                return false;
        }
    }
    id = entry->id;
    return true;
}

IVxHumanDetector* CVxHumanDetectorManager::detectorFor(int id, int index, bool selector, bool noWait)
{
    CVxHumanDetectorManager* manager = instance(selector);
    if (!manager || index < 0 || index > 3)
        return nullptr;
    CVxHumanDetectorEntry* entry = nullptr;
    {
        const std::lock_guard<std::mutex> lock(manager->m_mutex);
        const auto found = manager->m_entries.find(id);
        if (found == manager->m_entries.end())
            return nullptr;
        entry = found->second.get();
    }
    // The result is not needed, as the pointer below tells the same. With noWait it can be null
    // while the load runs; a later call picks the detector up.
    entry->loadDetector(index, noWait);
    return entry->detector(index);
}

bool CVxHumanDetectorManager::isDetectorReady(bool selector, int id)
{
    CVxHumanDetectorManager* manager = instance(selector);
    if (!manager)
        return false;
    const std::lock_guard<std::mutex> lock(manager->m_mutex);
    const auto found = manager->m_entries.find(id);
    return found != manager->m_entries.end() && found->second->reserved;
}

bool CVxHumanDetectorManager::releaseDetector(bool selector, int id, bool keep)
{
    CVxHumanDetectorManager* manager = instance(selector);
    if (!manager)
        return false;
    // Declared before the lock, so it is destroyed after the unlock and joining the loader thread
    // does not hold up other callers.
    std::unique_ptr<CVxHumanDetectorEntry> destroyed;
    const std::lock_guard<std::mutex> lock(manager->m_mutex);
    const auto found = manager->m_entries.find(id);
    if (found == manager->m_entries.end())
        return false;
    // Asked before the flag is cleared, so that a reserved entry does not count itself as the free
    // one.
    const bool anyFree = std::any_of(manager->m_entries.begin(), manager->m_entries.end(),
        [](const auto& candidate) { return !candidate.second->reserved; });
    found->second->reserved = false;
    // Kept as the free entry for the next requester when no other entry is free; otherwise
    // destroyed, its loader joined once the lock is gone.
    if (!keep && anyFree) {
        destroyed = std::move(found->second);
        manager->m_entries.erase(found);
    }
    return true;
}

bool CVxHumanDetectorManager::registerFakeFaceModel(bool selector, int kind, int& id)
{
    CVxHumanDetectorManager* manager = instance(selector);
    if (!manager) {
        id = -1;
        return false;
    }
    const std::lock_guard<std::mutex> lock(manager->m_mutex);
    // Registering again with the same id and kind changes nothing. Another kind gets a new id, and
    // the old registration stays until it is released.
    const auto found = manager->m_fakeFaces.find(id);
    if (found != manager->m_fakeFaces.end() && found->second.kind == kind)
        return true;
    id = ++manager->m_lastFakeFaceId;
    manager->m_fakeFaces[id] = SFakeFace { kind, nullptr, fakeFaceModelPath(kind) };
    return true;
}

CVx3DModelScene* CVxHumanDetectorManager::fakeFaceModel(int id, bool selector, int importFlags)
{
    CVxHumanDetectorManager* manager = instance(selector);
    if (!manager)
        return nullptr;
    // Held through the import, so that every caller of an id gets the one scene.
    const std::lock_guard<std::mutex> lock(manager->m_mutex);
    const auto found = manager->m_fakeFaces.find(id);
    if (found == manager->m_fakeFaces.end())
        return nullptr;
    SFakeFace& face = found->second;
    // Only the call that imports uses the import flags; later ones get the existing scene whatever
    // they pass. A failed import leaves null, so the next call tries again.
    if (!face.scene) {
        IVxFakeFaceSceneImporter* importer = VxFakeFaceSceneImporter();
        face.scene = importer && !face.path.isEmpty() ? importer->importScene(face.path, importFlags) : nullptr;
        if (!face.scene)
            CVxMessageLogger().warning() << "Invalid default fake face model file!";
    }
    // The manager keeps ownership: the pointer is valid until the id is released or the manager is
    // destroyed.
    return face.scene;
}

bool CVxHumanDetectorManager::releaseFakeFaceModel(bool selector, int id)
{
    CVxHumanDetectorManager* manager = instance(selector);
    if (!manager)
        return false;
    const std::lock_guard<std::mutex> lock(manager->m_mutex);
    const auto found = manager->m_fakeFaces.find(id);
    if (found == manager->m_fakeFaces.end())
        return false;
    // The map holds a plain pointer, so erasing the entry alone would not free the scene.
    manager->destroyFakeFace(found->second);
    manager->m_fakeFaces.erase(found);
    return true;
}

void CVxHumanDetectorManager::destroyFakeFace(SFakeFace& face)
{
    // A registration that was never imported has no scene, and the importer is not needed for it.
    if (face.scene)
        VxFakeFaceSceneImporter()->destroyScene(face.scene);
    face.scene = nullptr;
}
