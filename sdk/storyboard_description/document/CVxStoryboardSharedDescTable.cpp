/*
 * Shares parsed descriptions by key and counts their uses. One map owns the descriptions under
 * their keys; the other leads from a description's address back to its key, which is how Release
 * finds the entry. Both change together under one mutex.
 */
#include "CVxStoryboardSharedDescTable.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboardDescription.h"

// Descriptions still in use are logged and deleted all the same, so pointers to them must not be
// used after this.
CVxStoryboardSharedDescTable::~CVxStoryboardSharedDescTable()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_byKey.empty())
        CVxMessageLogger().error() << int(m_byKey.size()) << " object(s) have not been destroyed yet!!!";
    m_byKey.clear();
    m_byDescription.clear();
}

// Finding and counting happen under one lock, so a Release on another thread cannot delete the
// description in between. Null means the key is not in the table.
CVxStoryboardDescription* CVxStoryboardSharedDescTable::Acquire(const CVxString& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_byKey.find(key);
    if (found == m_byKey.end())
        return nullptr;
    ++found->second.uses;
    return found->second.description.get();
}

CVxStoryboardDescription* CVxStoryboardSharedDescTable::Add(
    const CVxString& key, std::unique_ptr<CVxStoryboardDescription> description)
{
    if (!description) {
        CVxMessageLogger().error("Try to add a null object!");
        return nullptr;
    }
    // Deleted once the lock is given back.
    std::unique_ptr<CVxStoryboardDescription> refused;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const auto found = m_byKey.find(key); found != m_byKey.end()) {
        // Another context read the same file meanwhile: share its copy rather than keep a second
        // one that the table could never take back.
        CVxMessageLogger().error("Try to add an object whose key already existed!");
        // The caller's copy is given up, so it must go on with the returned pointer.
        refused = std::move(description);
        ++found->second.uses;
        return found->second.description.get();
    }
    if (m_byDescription.count(description.get()) != 0) {
        CVxMessageLogger().error("Try to add an object which already existed!");
        return description.release();
    }
    // Taken now, since the move below empties the unique_ptr.
    CVxStoryboardDescription* added = description.get();
    m_byDescription.emplace(added, key);
    // The count starts at 1 for the caller: a later Acquire makes it 2, and the second Release
    // deletes the description.
    m_byKey.emplace(key, SEntry { std::move(description), 1 });
    return added;
}

void CVxStoryboardSharedDescTable::Release(CVxStoryboardDescription* description)
{
    if (!description) {
        CVxMessageLogger().error("Try to put null object!!!");
        return;
    }
    // Declared before the lock, so it is destroyed after the mutex is free and the description is
    // not deleted under it.
    std::unique_ptr<CVxStoryboardDescription> unused;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto byDescription = m_byDescription.find(description);
    if (byDescription == m_byDescription.end()) {
        CVxMessageLogger().error("Invalid object!!!");
        return;
    }
    const auto byKey = m_byKey.find(byDescription->second);
    if (byKey == m_byKey.end()) {
        CVxMessageLogger().error("Invalid key!!!");
        return;
    }
    if (--byKey->second.uses > 0)
        return;
    // Moved out first, as erasing the entry would otherwise delete the description under the lock.
    unused = std::move(byKey->second.description);
    m_byKey.erase(byKey);
    m_byDescription.erase(byDescription);
}

// Gives 0 for an unknown key. Another thread may change the count as soon as this returns.
int CVxStoryboardSharedDescTable::UseCount(const CVxString& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_byKey.find(key);
    return found == m_byKey.end() ? 0 : found->second.uses;
}

std::size_t CVxStoryboardSharedDescTable::Size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_byKey.size();
}
