#include "CVxThreadStorage.h"

#include "CVxMessageLogger.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

using Destructor = CVxThreadStorage::Destructor;

// Taken slots need a non-null entry, since a null one marks a free slot.
void leaveAlone(void*) { }

struct StorageRegistry {
    std::mutex mutex;
    std::vector<Destructor> destructors; // by slot id; null: free
};

// Constant-initialised and trivially destroyed, so it can be read before and after every static.
std::atomic<bool> g_registryGone { false };

struct RegistryHolder {
    StorageRegistry registry;
    ~RegistryHolder() { g_registryGone.store(true, std::memory_order_release); }
};

// Created on first use; null once destroyed at process exit.
StorageRegistry* registry()
{
    if (g_registryGone.load(std::memory_order_acquire))
        return nullptr;
    static RegistryHolder holder;
    return &holder.registry;
}

Destructor destructorOf(int id)
{
    StorageRegistry* slotRegistry = registry();
    if (!slotRegistry)
        return nullptr;
    const std::lock_guard<std::mutex> lock(slotRegistry->mutex);
    return std::size_t(id) < slotRegistry->destructors.size() ? slotRegistry->destructors[std::size_t(id)] : nullptr;
}

std::atomic<CVxThreadStorage::ValuesLookup> g_valuesLookup { nullptr };

// The calling thread's values, holding at least the cell of slot id.
VxThreadStorageValues* callingThreadValues(int id, const char* unavailable)
{
    if (id < 0)
        return nullptr; // the storage was made after the registry was gone
    const CVxThreadStorage::ValuesLookup lookup = g_valuesLookup.load(std::memory_order_acquire);
    VxThreadStorageValues* values = lookup ? lookup() : nullptr;
    if (!values) {
        CVxMessageLogger().warning("%s", unavailable);
        return nullptr;
    }
    if (values->size() <= std::size_t(id))
        values->resize(std::size_t(id) + 1);
    return values;
}

} // namespace

CVxThreadStorage::CVxThreadStorage(Destructor destructor)
    : m_id(-1)
{
    StorageRegistry* slotRegistry = registry();
    if (!slotRegistry)
        return;
    const std::lock_guard<std::mutex> lock(slotRegistry->mutex);
    std::vector<Destructor>& destructors = slotRegistry->destructors;
    const auto freeSlot = std::find(destructors.begin(), destructors.end(), nullptr);
    m_id = int(freeSlot - destructors.begin());
    const Destructor recorded = destructor ? destructor : leaveAlone;
    if (freeSlot == destructors.end())
        destructors.push_back(recorded);
    else
        *freeSlot = recorded;
}

CVxThreadStorage::~CVxThreadStorage()
{
    StorageRegistry* slotRegistry = registry();
    if (!slotRegistry || m_id < 0)
        return;
    const std::lock_guard<std::mutex> lock(slotRegistry->mutex);
    slotRegistry->destructors[std::size_t(m_id)] = nullptr;
}

void** CVxThreadStorage::get() const
{
    VxThreadStorageValues* values = callingThreadValues(m_id, "CVxThreadStorage::get: CVxThreadData is not available!");
    if (!values)
        return nullptr;
    void*& cell = (*values)[std::size_t(m_id)];
    return cell ? &cell : nullptr;
}

void** CVxThreadStorage::set(void* value)
{
    VxThreadStorageValues* values = callingThreadValues(m_id, "CVxThreadStorage::set: CVxThreadData is not available!");
    if (!values)
        return nullptr;
    const std::size_t slot = std::size_t(m_id);
    if (void* old = (*values)[slot]) {
        const Destructor destroy = destructorOf(m_id);
        (*values)[slot] = nullptr;
        if (destroy)
            destroy(old);
    }
    // Looked up again: the destructor may have stored values of its own.
    void*& cell = (*values)[slot];
    cell = value;
    return &cell;
}

void CVxThreadStorage::finish(VxThreadStorageValues& values)
{
    if (values.empty() || !registry())
        return;
    while (!values.empty()) {
        const std::size_t slot = values.size() - 1;
        void* value = values.back();
        values.pop_back();
        if (!value)
            continue;
        const Destructor destroy = destructorOf(int(slot));
        if (!destroy) {
            CVxMessageLogger().warning(
                "CVxThreadStorage: Thread exited after CVxThreadStorage %d destroyed", int(slot));
            continue;
        }
        destroy(value);
        // A value the destructor stored again in its own slot is dropped, or this would never end.
        if (values.size() > slot)
            values[slot] = nullptr;
    }
}

CVxThreadStorage::ValuesLookup CVxThreadStorage::setValuesLookup(ValuesLookup lookup)
{
    return g_valuesLookup.exchange(lookup, std::memory_order_acq_rel);
}
