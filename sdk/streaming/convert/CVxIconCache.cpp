/*
 * Keeps thumbnails in a recency list, with a map per key that leads from a time to its list node.
 * Lookups and stores share match(), so a stored thumbnail replaces the one that would have
 * answered for its time. Both structures change together under the lock, and trim() relies on each
 * node's key and time still naming its map entry.
 */
#include "CVxIconCache_p.h"

#include "CVxLatin1String.h"

std::shared_ptr<CVxIconCache> CVxIconCache::ofIconSize(int iconSize)
{
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<CVxIconCache>> caches;
    const std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<CVxIconCache>& cache = caches[iconSize];
    if (!cache)
        cache = std::make_shared<CVxIconCache>();
    return cache;
}

CVxString CVxIconCache::keyOf(const CVxString& path, int flags)
{
    if (!(flags & kKeyFrameFlag))
        return path;
    return path + CVxLatin1String("_keyframe");
}

CVxIconCache::Times::iterator CVxIconCache::match(Times& times, std::int64_t time)
{
    // The first entry not older than the window wins, even if a later one is closer: for time
    // 100000 with entries at 70000 and 110000, the search starts at 66667 and picks 70000.
    const auto found = times.lower_bound(time - kTimeWindow);
    if (found == times.end() || time < found->first - kTimeWindow)
        return times.end();
    return found;
}

CVxRefPtr<SVxIcon> CVxIconCache::find(const CVxString& path, std::int64_t time, int flags)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto times = m_entries.find(keyOf(path, flags));
    if (times == m_entries.end())
        return nullptr;
    const auto found = match(times->second, time);
    if (found == times->second.end())
        return nullptr;
    // Splicing moves the node without invalidating the iterator that the time map holds.
    m_recency.splice(m_recency.begin(), m_recency, found->second);
    return found->second->icon->copyAtTime(time);
}

void CVxIconCache::store(const CVxString& path, std::int64_t time, int flags, CVxRefPtr<SVxIcon> icon)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const CVxString key = keyOf(path, flags);
    Times& times = m_entries[key];
    const auto found = match(times, time);
    if (found != times.end()) {
        // The entry keeps its old time, since that is its key in the map: a thumbnail stored for
        // 120000 over an entry at 100000 stays filed under 100000.
        found->second->icon = std::move(icon);
        m_recency.splice(m_recency.begin(), m_recency, found->second);
        return;
    }
    m_recency.push_front({ key, time, std::move(icon) });
    times.emplace(time, m_recency.begin());
}

void CVxIconCache::trim(int count)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    while (int(m_recency.size()) > count) {
        const SEntry& oldest = m_recency.back();
        // The map entry goes first, because oldest refers into the node that pop_back() destroys.
        const auto times = m_entries.find(oldest.key);
        times->second.erase(oldest.time);
        if (times->second.empty())
            m_entries.erase(times);
        m_recency.pop_back();
    }
}

void CVxIconCache::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
    m_recency.clear();
}

int CVxIconCache::size() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_recency.size());
}
