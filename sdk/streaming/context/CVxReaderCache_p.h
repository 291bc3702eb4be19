#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <list>
#include <unordered_map>
#include <utility>

// Readers kept open by path between requests, so that a file asked for again is not opened and
// probed again; the least recently used one is released when more than the limit are kept. Used
// by one thread (a worker's); no lock.
template <typename Reader> class CVxReaderCache {
public:
    explicit CVxReaderCache(int limit)
        : m_limit(limit)
    {
    }

    int limit() const { return m_limit; }
    int size() const { return int(m_entries.size()); }

    // The reader kept for the path, now the most recently used; null when there is none.
    CVxComPtr<Reader> find(const CVxString& path)
    {
        const auto found = m_byPath.find(path);
        if (found == m_byPath.end())
            return nullptr;
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return found->second->second;
    }

    // Keeps the reader as the most recently used one of its path, which has none yet.
    void insert(const CVxString& path, CVxComPtr<Reader> reader)
    {
        m_entries.emplace_front(path, std::move(reader));
        m_byPath[path] = m_entries.begin();
        while (int(m_entries.size()) > m_limit) {
            m_byPath.erase(m_entries.back().first);
            m_entries.pop_back();
        }
    }

    void clear()
    {
        m_byPath.clear();
        m_entries.clear();
    }

private:
    using Entries = std::list<std::pair<CVxString, CVxComPtr<Reader>>>;

    const int m_limit;
    // Most recently used first.
    Entries m_entries;
    std::unordered_map<CVxString, typename Entries::iterator> m_byPath;
};
