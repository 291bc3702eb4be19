#pragma once

#include "CVxString.h"
#include "SVxParticleRenderState.h"
#include "VxStringHash.h"

#include <cstdint>
#include <list>
#include <unordered_map>

// The sprite atlases a particle effect built lately, by folder and source list, the most recently
// used first; beyond the capacity the least recently used goes. Render thread of its effect only.
class CVxAtlasCache {
public:
    explicit CVxAtlasCache(std::int32_t capacity) : m_capacity(capacity) { }

    // The key's atlas, made the most recent; null when not cached.
    const SVxSpriteAtlas* Find(const CVxString& key);
    // Replaces any atlas under the key, then evicts down to the capacity.
    void Insert(const CVxString& key, const SVxSpriteAtlas& atlas);
    void Clear();
    std::size_t size() const { return m_index.size(); }

private:
    struct SEntry {
        CVxString key;
        SVxSpriteAtlas atlas;
    };

    std::int32_t m_capacity;
    std::list<SEntry> m_recency;
    std::unordered_map<CVxString, std::list<SEntry>::iterator> m_index;
};
