#pragma once

#include "CVxString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

class CVxFaceMeshModel;

// The face mesh descriptions that the contexts of one face mesh effect share, by file path, with a
// use count each; the last release destroys a description. Any thread; every call holds the lock.
class CVxFaceMeshObjectStore {
public:
    CVxFaceMeshObjectStore() = default;
    CVxFaceMeshObjectStore(const CVxFaceMeshObjectStore&) = delete;
    CVxFaceMeshObjectStore& operator=(const CVxFaceMeshObjectStore&) = delete;
    // Logs and destroys what is still held.
    ~CVxFaceMeshObjectStore();

    // Takes the model in under the key with one use; false (the model left with the caller) for
    // null, a key already held or a model already held.
    bool add(const CVxString& key, std::unique_ptr<CVxFaceMeshModel>& model);
    // The model under the key with one more use, or null.
    CVxFaceMeshModel* acquire(const CVxString& key);
    // One use fewer; at none the model is destroyed.
    void release(const CVxFaceMeshModel* model);

    std::size_t size() const;

private:
    struct SEntry {
        std::unique_ptr<CVxFaceMeshModel> model;
        std::uint32_t uses = 0;
    };

    mutable std::mutex m_lock;
    std::map<CVxString, SEntry> m_byKey;
    std::map<const CVxFaceMeshModel*, CVxString> m_byModel;
};
