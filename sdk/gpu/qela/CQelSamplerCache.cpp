/*
 * Looks samplers up by slot and value set; the slot indexes an array unchecked, so callers must
 * keep it below kSlotCount.
 */
#include "CQelSamplerCache_p.h"

#include "QelRetain.h"

CQelSampler* CQelSamplerCache::Find(std::uint32_t slot, const SQelSamplerKey& key) const
{
    const auto found = m_slots[slot].find(key);
    if (found == m_slots[slot].end())
        return nullptr;
    // This reference belongs to the caller.
    found->second->addRef();
    return found->second.get();
}

void CQelSamplerCache::Insert(std::uint32_t slot, const SQelSamplerKey& key, CQelSampler* sampler)
{
    m_slots[slot][key] = QelRetain(sampler);
}

void CQelSamplerCache::Clear()
{
    for (auto& slot : m_slots)
        slot.clear();
}
