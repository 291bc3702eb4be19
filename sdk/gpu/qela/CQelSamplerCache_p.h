#pragma once

#include "CQelSampler.h"

#include <cstdint>
#include <unordered_map>

// The samplers of one context by slot and value set. Slots are independent: equal values in two
// slots give two samplers. The cache holds one reference of each sampler.
class CQelSamplerCache {
public:
    static constexpr std::uint32_t kSlotCount = 16;

    // A new reference of the cached sampler, or null on a miss.
    CQelSampler* Find(std::uint32_t slot, const SQelSamplerKey& key) const;
    // Keeps a reference of its own to the sampler.
    void Insert(std::uint32_t slot, const SQelSamplerKey& key, CQelSampler* sampler);
    void Clear();

private:
    std::unordered_map<SQelSamplerKey, CVxRefPtr<CQelSampler>, SQelSamplerKeyHash> m_slots[kSlotCount];
};
