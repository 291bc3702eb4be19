#pragma once

#include "CVxMessageLogger.h"
#include "CVxString.h"

#include <map>
#include <memory>
#include <mutex>

// Objects parsed from description files, shared by the contexts of one effect that name the same
// file. The cache owns every object it holds; a borrower takes one reference with Get or Add and
// hands it back with Put, and the last Put destroys the object.
//
// Every member takes the cache's mutex, so any thread may call them. A Get that misses, the caller's
// parsing and its Add are separate steps: two loaders of one key racing each other see the second
// Add refused, and that loader keeps its own object.
template <typename T> class CVxSharedObjectCache {
public:
    CVxSharedObjectCache() = default;
    CVxSharedObjectCache(const CVxSharedObjectCache&) = delete;
    CVxSharedObjectCache& operator=(const CVxSharedObjectCache&) = delete;
    // Destroys what borrowers failed to hand back, saying how much that was.
    ~CVxSharedObjectCache()
    {
        if (!m_entries.empty())
            CVxMessageLogger().error("%d object(s) have not been destroyed yet!!!", int(m_entries.size()));
    }

    // The key's object with one more reference, or null when the cache holds none.
    T* Get(const CVxString& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_entries.find(key);
        if (found == m_entries.end())
            return nullptr;
        ++found->second.references;
        return found->second.object.get();
    }

    // Takes the object under the key with the caller's one reference and answers it. A key or an
    // object the cache already holds is refused: null, and the object stays with the caller.
    T* Add(const CVxString& key, std::unique_ptr<T>& object)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_entries.count(key)) {
            CVxMessageLogger().error("Try to add an object whose key already existed!");
            return nullptr;
        }
        if (m_keys.count(object.get())) {
            CVxMessageLogger().error("Try to add an object which already existed!");
            return nullptr;
        }
        T* added = object.get();
        m_keys.emplace(added, key);
        m_entries.emplace(key, SEntry { std::move(object), 1 });
        return added;
    }

    // Hands one reference back.
    void Put(const T* object)
    {
        if (!object) {
            CVxMessageLogger().error("Try to put null object!!!");
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        auto key = m_keys.find(object);
        if (key == m_keys.end()) {
            CVxMessageLogger().error("Invalid object!!!");
            return;
        }
        auto entry = m_entries.find(key->second);
        if (entry == m_entries.end()) {
            CVxMessageLogger().error("Invalid key!!!");
            return;
        }
        if (--entry->second.references > 0)
            return;
        m_entries.erase(entry);
        m_keys.erase(key);
    }

private:
    struct SEntry {
        std::unique_ptr<T> object;
        std::int32_t references = 0;
    };

    std::mutex m_mutex;
    std::map<CVxString, SEntry> m_entries;
    // Lets a borrower hand an object back without its key.
    std::map<const T*, CVxString> m_keys;
};
