#pragma once

#include "CVxString.h"
#include "SVxIcon.h"
#include "VxStringHash.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

// The icon engine's last thumbnails by path, key-frame flag and time. A thumbnail answers for the
// times within kTimeWindow of its own; among several, the earliest that does. Bounded by trim, the
// least recently used going first.
//
// Threads: any; every member takes the cache's lock, and no member calls out while holding it.
class CVxIconCache {
public:
    static constexpr std::int64_t kTimeWindow = 33333;
    // Request flag: the thumbnail is of the key frame at or before the time.
    static constexpr int kKeyFrameFlag = 1;

    // The thumbnails of that icon size that every icon engine of the process shares: they outlive
    // the engine that made them, so that a context made again (the editor closed and a draft
    // reopened) shows them at once instead of decoding every strip and tile again.
    static std::shared_ptr<CVxIconCache> ofIconSize(int iconSize);

    // A new record of the matching thumbnail, carrying the asked time; the match becomes the most
    // recently used. Null when there is none.
    CVxRefPtr<SVxIcon> find(const CVxString& path, std::int64_t time, int flags);
    // Files the thumbnail made for a request: it replaces the thumbnail of a matching entry, or
    // makes a new one at time; either way that entry becomes the most recently used.
    void store(const CVxString& path, std::int64_t time, int flags, CVxRefPtr<SVxIcon> icon);
    // Drops the least recently used entries until at most count are left.
    void trim(int count);
    void clear();
    int size() const;

private:
    struct SEntry {
        CVxString key;
        std::int64_t time;
        CVxRefPtr<SVxIcon> icon;
    };
    using Recency = std::list<SEntry>;
    using Times = std::map<std::int64_t, Recency::iterator>;

    static CVxString keyOf(const CVxString& path, int flags);
    // The entry of the times that answers for time, or end. Under the lock.
    static Times::iterator match(Times& times, std::int64_t time);

    mutable std::mutex m_mutex;
    std::unordered_map<CVxString, Times> m_entries;
    // Most recently used first.
    Recency m_recency;
};
