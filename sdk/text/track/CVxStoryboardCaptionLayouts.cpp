/*
 * Keeps recently used layouts in a list ordered by recency, with a hash map from each request to
 * its list node. Lookups and adds move or insert nodes at the front, and eviction takes the back.
 */
#include "CVxStoryboardCaptionLayouts.h"

CVxRefPtr<CVxTextLayout> CVxStoryboardCaptionLayouts::Find(const SVxTextLayoutRequest& request)
{
    const auto found = m_entries.find(request);
    if (found == m_entries.end())
        return {};
    // Splicing relinks the node without copying it, so the iterator stored in the map stays valid.
    m_recency.splice(m_recency.begin(), m_recency, found->second);
    return found->second->layout;
}

void CVxStoryboardCaptionLayouts::Add(const SVxTextLayoutRequest& request, CVxTextLayout* layout)
{
    if (!layout)
        return;
    layout->addRef();
    m_recency.push_front(SNode { request, CVxRefPtr<CVxTextLayout>(layout) });
    // The node goes in first because the map needs its iterator; for a duplicate request it is
    // taken out again.
    if (!m_entries.emplace(request, m_recency.begin()).second) {
        m_recency.pop_front();
        return;
    }
    while (m_entries.size() > kCapacity) {
        m_entries.erase(m_recency.back().request);
        m_recency.pop_back();
    }
}

void CVxStoryboardCaptionLayouts::Clear()
{
    m_entries.clear();
    m_recency.clear();
}
