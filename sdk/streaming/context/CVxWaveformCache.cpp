#include "CVxWaveformCache_p.h"

#include <cstdlib>

CVxWaveformCache::Entries::iterator CVxWaveformCache::nearest(const CVxString& path, std::int64_t samplesPerPoint)
{
    auto best = m_entries.end();
    std::int64_t bestDistance = kTolerance + 1;
    for (auto node = m_entries.lower_bound(Key(path, samplesPerPoint - kTolerance));
         node != m_entries.end() && node->first.first == path && node->first.second - samplesPerPoint <= kTolerance;
         ++node) {
        const std::int64_t distance = std::abs(node->first.second - samplesPerPoint);
        if (distance < bestDistance) {
            best = node;
            bestDistance = distance;
        }
    }
    return best;
}

void CVxWaveformCache::touch(Entries::iterator node)
{
    m_recency.splice(m_recency.begin(), m_recency, node->second.recency);
}

const CVxWaveformCache::SEntry* CVxWaveformCache::find(const CVxString& path, std::int64_t samplesPerPoint)
{
    const auto node = nearest(path, samplesPerPoint);
    if (node == m_entries.end())
        return nullptr;
    touch(node);
    return &node->second.entry;
}

const CVxWaveformCache::SEntry* CVxWaveformCache::insert(
    const CVxString& path, std::int64_t samplesPerPoint, std::vector<float> leftPeaks, std::vector<float> rightPeaks)
{
    if (const SEntry* existing = find(path, samplesPerPoint))
        return existing;
    const auto node = m_entries
                          .emplace(Key(path, samplesPerPoint),
                              SNode { { samplesPerPoint, std::move(leftPeaks), std::move(rightPeaks) }, {} })
                          .first;
    m_recency.push_front(node->first);
    node->second.recency = m_recency.begin();
    return &node->second.entry;
}

void CVxWaveformCache::trim(int count)
{
    while (int(m_recency.size()) > count) {
        m_entries.erase(m_recency.back());
        m_recency.pop_back();
    }
}

void CVxWaveformCache::clear()
{
    m_recency.clear();
    m_entries.clear();
}
