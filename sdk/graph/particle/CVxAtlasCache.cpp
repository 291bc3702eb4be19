/*
 * Keeps atlases in a list ordered by last use, with a map from each key to its list node; Insert
 * and Clear change both together, so that no iterator in the map outlives its node.
 */
#include "CVxAtlasCache.h"

#include "CVxMessageLogger.h"

const SVxSpriteAtlas* CVxAtlasCache::Find(const CVxString& key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    // Splicing relinks the node without copying it, so the iterator in m_index and pointers
    // returned earlier stay valid.
    m_recency.splice(m_recency.begin(), m_recency, found->second);
    return &found->second->atlas;
}

void CVxAtlasCache::Insert(const CVxString& key, const SVxSpriteAtlas& atlas)
{
    if (!atlas.texture) {
        CVxMessageLogger().error("Try to insert a null object!");
        return;
    }
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        m_recency.erase(found->second);
        m_index.erase(found);
    }
    m_recency.push_front({ key, atlas });
    m_index.emplace(key, m_recency.begin());
    // A capacity of zero or less counts as 0, and the atlas just added is then evicted at once.
    while (m_index.size() > std::size_t(std::max(m_capacity, 0))) {
        // The key is read from the node, so the map entry goes before the node does.
        m_index.erase(m_recency.back().key);
        m_recency.pop_back();
    }
}

void CVxAtlasCache::Clear()
{
    m_index.clear();
    m_recency.clear();
}
