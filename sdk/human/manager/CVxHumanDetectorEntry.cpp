/*
 * Creates and extends the detectors of one entry and publishes them through atomic pointers.
 * loadDetector posts a request to a worker on the loader thread, which calls load; that runs
 * loadModels and notes the manager's generation if it fails. The noted generation lets later
 * requests give up early until another model is recorded.
 */
#include "CVxHumanDetectorEntry.h"

#include "CVxFileInfo.h"
#include "CVxHumanDetectorLoadingWorker.h"
#include "CVxHumanDetectorManager.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "VxCreateHumanDetector.h"
#include "VxHumanFeatureFlags.h"

namespace {

constexpr int kEntrySlotCount = 9;

// A model that needs a file is refused before any detector sees a path that names no regular
// file; the one type without a model takes any path.
bool entryModelFileUsable(const SVxHumanModelSlot& slot)
{
    if ((slot.flags & VxHumanFeature::ModelTypeMask) == VxHumanFeature::AcceptedWithoutModel
        || CVxFileInfo(slot.modelPath).isFile())
        return true;
    CVxMessageLogger().error() << "Failed to open file: " << slot.modelPath << " due to: not a regular file";
    return false;
}

} // namespace

CVxHumanDetectorEntry::CVxHumanDetectorEntry(CVxHumanDetectorManager& manager)
    : m_manager(manager)
{
}

CVxHumanDetectorEntry::~CVxHumanDetectorEntry()
{
    // A load posted without waiting may still be running, so the thread has to end before the
    // detectors it uses are released.
    if (m_loaderThread) {
        m_loaderThread->quit();
        m_loaderThread->wait();
        // The thread has stopped: nothing runs the worker any more.
        m_loaderWorker.reset();
        m_loaderThread.reset();
    }
    for (std::atomic<IVxHumanDetector*>& detector : m_detectors) {
        if (IVxHumanDetector* d = detector.exchange(nullptr))
            d->Release();
    }
}

IVxHumanDetector* CVxHumanDetectorEntry::detector(int index) const
{
    // The acquire pairs with the release store in loadModels, so a reader that gets the pointer
    // also sees the finished setup.
    return index >= 0 && index < 4 ? m_detectors[std::size_t(index)].load(std::memory_order_acquire) : nullptr;
}

bool CVxHumanDetectorEntry::load(int index)
{
    if (index < 0 || index > 3)
        return false;
    // Read before loading: if a model is recorded meanwhile, say 5 becomes 6, the failure is filed
    // under 5 and the next request tries again.
    const int generation = m_manager.generation();
    if (loadModels(index))
        return true;
    m_failedGenerations[std::size_t(index)].store(generation, std::memory_order_release);
    return false;
}

bool CVxHumanDetectorEntry::loadModels(int index)
{
    // The model types already in this detector; after a partial failure, the next load resumes
    // from them.
    std::uint64_t& loaded = m_loadedTypes[std::size_t(index)];
    if (!detector(index)) {
        int first = 0;
        while (first < kEntrySlotCount && !(m_manager.slot(first).flags & VxHumanFeature::ModelTypeMask))
            ++first;
        if (first == kEntrySlotCount)
            return false;
        const SVxHumanModelSlot slot = m_manager.slot(first);
        if (!entryModelFileUsable(slot))
            return false;
        IVxHumanDetector* created = nullptr;
        VxCreateHumanDetector(&created);
        if (!created->setup(slot.modelPath, slot.secondPath, CVxHumanDetectorManager::detectorFlags(slot, index),
                slot.settings.get())) {
            created->Release();
            return false;
        }
        loaded |= slot.flags & VxHumanFeature::ModelTypeMask;
        m_manager.noteLoaded(loaded);
        // Stored before the other models are added, so a failure among those still leaves a
        // detector with the first one.
        m_detectors[std::size_t(index)].store(created, std::memory_order_release);
    }
    IVxHumanDetector* target = detector(index);
    for (int i = 0; i < kEntrySlotCount; ++i) {
        const SVxHumanModelSlot slot = m_manager.slot(i);
        const std::uint64_t types = slot.flags & VxHumanFeature::ModelTypeMask;
        // Passes over empty slots and those with a type the detector already has.
        if (!types || (types & loaded))
            continue;
        if (!entryModelFileUsable(slot)
            || !target->addModel(slot.modelPath, slot.secondPath, CVxHumanDetectorManager::detectorFlags(slot, index)))
            return false;
        loaded |= types;
        m_manager.noteLoaded(types);
    }
    return true;
}

bool CVxHumanDetectorEntry::loadDetector(int index, bool noWait)
{
    // An existing detector is enough here, even if models were recorded since; a direct call to
    // load adds those.
    if (detector(index))
        return true;
    if (index < 0 || index > 3)
        return false;
    // Generations count up from 0, so the initial -1 matches none.
    if (m_failedGenerations[std::size_t(index)].load(std::memory_order_acquire) == m_manager.generation())
        return false;
    // Made on the first request that needs a load and kept for later ones. The worker moves over
    // before the thread starts, so its events are handled there.
    if (!m_loaderThread) {
        m_loaderWorker = std::make_unique<CVxHumanDetectorLoadingWorker>(*this);
        m_loaderThread = std::make_unique<CVxThread>();
        m_loaderThread->setObjectName("Human Detector Loader");
        m_loaderWorker->moveToThread(m_loaderThread.get());
        m_loaderThread->start(CVxThread::InheritPriority);
    }
    // Must come before the post: a reset after it could wipe out a quick reply and leave the wait
    // below hanging.
    m_loadDone.reset();
    CVxObject::postEvent(m_loaderWorker.get(), new CVxHumanDetectorLoadingEvent(&m_loadDone, index));
    if (!noWait)
        m_loadDone.wait(CVxWaitableEvent::WaitForever);
    return detector(index) != nullptr;
}
