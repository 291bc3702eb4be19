#pragma once

#include "CVxString.h"
#include "VxStringHash.h"

#include <memory>
#include <mutex>
#include <unordered_map>

class CVxStoryboardDescription;

// The descriptions read from files that the effect contexts of one effect object share, by the
// path they were read from, each with the number of contexts that use it. Made and destroyed with
// its parser; descriptions still held then are reported and deleted. Any thread: one mutex guards
// both maps, held only for a lookup, an add or a release, never while a file is read.
class CVxStoryboardSharedDescTable {
public:
    CVxStoryboardSharedDescTable() = default;
    ~CVxStoryboardSharedDescTable();
    CVxStoryboardSharedDescTable(const CVxStoryboardSharedDescTable&) = delete;
    CVxStoryboardSharedDescTable& operator=(const CVxStoryboardSharedDescTable&) = delete;

    // The description of key with one more use; null when the table has none.
    CVxStoryboardDescription* Acquire(const CVxString& key);
    // Adds a description read from key with one use, and answers the description the caller uses
    // from then on. When another caller added one for key first, the offered copy is deleted and
    // the table's entry taken instead (one more use), with "Try to add an object whose key already
    // existed!". A description already in the table only logs "Try to add an object which already
    // existed!" and stays as it is. Null logs "Try to add a null object!".
    CVxStoryboardDescription* Add(const CVxString& key, std::unique_ptr<CVxStoryboardDescription> description);
    // Gives one use back; the last use deletes the description.
    void Release(CVxStoryboardDescription* description);

    // The uses of key's entry, 0 when absent (for tests and reports).
    int UseCount(const CVxString& key) const;
    std::size_t Size() const;

private:
    struct SEntry {
        std::unique_ptr<CVxStoryboardDescription> description;
        int uses = 0;
    };

    mutable std::mutex m_mutex;
    std::unordered_map<CVxString, SEntry> m_byKey;
    std::unordered_map<const CVxStoryboardDescription*, CVxString> m_byDescription;
};
