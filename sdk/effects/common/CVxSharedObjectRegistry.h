#pragma once

#include "CVxMessageLogger.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

// Heavy read-only objects loaded from files (descriptions, packages, scenes), shared by the users
// that name the same key, as a rule the path as given. The registry owns every object it holds; a
// user takes one use with add or acquire and gives it back with put, and the last put destroys it.
//
// Every member takes the one mutex, so any thread may call them. An acquire that misses, the
// caller's loading and its add are separate steps: of two loaders of one key the second add is
// refused and that loader keeps its own object. Objects are destroyed under the mutex, so a
// destructor must not call into its own registry.
template <typename T> class CVxSharedObjectRegistry {
public:
    CVxSharedObjectRegistry() = default;
    CVxSharedObjectRegistry(const CVxSharedObjectRegistry&) = delete;
    CVxSharedObjectRegistry& operator=(const CVxSharedObjectRegistry&) = delete;
    // Destroys what users failed to give back, saying how much that was.
    ~CVxSharedObjectRegistry()
    {
        if (!m_entries.empty())
            CVxMessageLogger().error("%d object(s) have not been destroyed yet!!!", int(m_entries.size()));
    }

    // Takes the object under the key with the caller's one use. A key or an object the registry
    // already holds is refused: false, and the object stays with the caller.
    bool add(const CVxString& key, std::unique_ptr<T>& object)
    {
        if (!object) {
            CVxMessageLogger().error("Try to add a null object!");
            return false;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_entries.count(key)) {
            CVxMessageLogger().error("Try to add an object whose key already existed!");
            return false;
        }
        if (m_keys.count(object.get())) {
            CVxMessageLogger().error("Try to add an object which already existed!");
            return false;
        }
        m_keys.emplace(object.get(), key);
        m_entries.emplace(key, SEntry { std::move(object), 1 });
        return true;
    }

    // Takes the loaded object under the key with the caller's one use; when another user registered
    // the key meanwhile, the loaded one is destroyed and the registered one acquired instead, so
    // that the caller never keeps an object a later put would refuse. Null for a null object, or
    // when the registered one is gone again too.
    T* addOrAcquire(const CVxString& key, std::unique_ptr<T> loaded)
    {
        T* own = loaded.get();
        if (add(key, loaded))
            return own;
        if (!own)
            return nullptr;
        loaded.reset();
        return acquire(key);
    }

    // The key's object with one more use, or null when the registry holds none.
    T* acquire(const CVxString& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_entries.find(key);
        if (found == m_entries.end())
            return nullptr;
        ++found->second.uses;
        return found->second.object.get();
    }

    // Gives one use back.
    void put(const T* object)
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
        if (--entry->second.uses > 0)
            return;
        m_entries.erase(entry);
        m_keys.erase(key);
    }

private:
    struct SEntry {
        std::unique_ptr<T> object;
        std::int32_t uses = 0;
    };

    std::mutex m_mutex;
    std::unordered_map<CVxString, SEntry> m_entries;
    // Lets a user give an object back without its key.
    std::unordered_map<const T*, CVxString> m_keys;
};
