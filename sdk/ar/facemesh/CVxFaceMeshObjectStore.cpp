/*
 * Shares models by key through two maps kept in step under one mutex: one owns each model with its
 * use count, the other leads from the bare pointer back to the key. That is why acquire takes a
 * key while release needs just the pointer.
 */
#include "CVxFaceMeshObjectStore.h"

#include "CVxFaceMeshModel.h"
#include "CVxMessageLogger.h"

CVxFaceMeshObjectStore::~CVxFaceMeshObjectStore()
{
    if (!m_byKey.empty())
        CVxMessageLogger().error("%d object(s) have not been destroyed yet!!!", int(m_byKey.size()));
}

bool CVxFaceMeshObjectStore::add(const CVxString& key, std::unique_ptr<CVxFaceMeshModel>& model)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (!model) {
        CVxMessageLogger().error("Try to add a null object!");
        return false;
    }
    if (m_byKey.count(key)) {
        CVxMessageLogger().error("Try to add an object whose key already existed!");
        return false;
    }
    if (m_byModel.count(model.get())) {
        CVxMessageLogger().error("Try to add an object which already existed!");
        return false;
    }
    // Must come before the move below, after which model.get() is null.
    m_byModel.emplace(model.get(), key);
    m_byKey.emplace(key, SEntry { std::move(model), 1 });
    return true;
}

CVxFaceMeshModel* CVxFaceMeshObjectStore::acquire(const CVxString& key)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_byKey.find(key);
    if (found == m_byKey.end())
        return nullptr;
    ++found->second.uses;
    // The bare pointer stays valid until the caller's matching release.
    return found->second.model.get();
}

void CVxFaceMeshObjectStore::release(const CVxFaceMeshModel* model)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (!model) {
        CVxMessageLogger().error("Try to put null object!!!");
        return;
    }
    const auto key = m_byModel.find(model);
    if (key == m_byModel.end()) {
        CVxMessageLogger().error("Invalid object!!!");
        return;
    }
    const auto entry = m_byKey.find(key->second);
    if (entry == m_byKey.end()) {
        CVxMessageLogger().error("Invalid key!!!");
        return;
    }
    // After add and one acquire the count is 2, so the first release returns here and the second
    // goes on to destroy the model.
    if (--entry->second.uses > 0)
        return;
    // Destroys the model while the lock is held; the iterator into the other map stays valid and
    // removes the matching entry.
    m_byKey.erase(entry);
    m_byModel.erase(key);
}

std::size_t CVxFaceMeshObjectStore::size() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_byKey.size();
}
