#pragma once

#include "CVxString.h"
#include "CVxUuid.h"
#include "VxUuidHash.h"

#include <QReadWriteLock>

#include <array>
#include <unordered_map>

// The description file of each of the 13 aspect-ratio classes for one package, resolved once when
// the package becomes ready, and for a video effect the built-in effect that reads them.
struct SVxAspectRatioFiles {
    static constexpr int kClassCount = 13;

    CVxString effectName;
    // By class bit: paths[0] for 0x1 up to paths[12] for 0x1000.
    std::array<CVxString, kClassCount> paths;
};

// The aspect-ratio files of the ready packages of one type, so that effect code on any thread asks
// for a path without touching the package. Any thread: lookups share the table's read-write lock,
// changes take it alone, and no call holds it while it builds or copies more than one entry.
class CVxAspectRatioFileTable {
public:
    // Files a package's files, replacing all it had.
    void insert(const CVxUuid& uuid, SVxAspectRatioFiles files);
    void erase(const CVxUuid& uuid);
    // False, with nothing written, when the package is not in the table. Otherwise writes the
    // effect name when asked for, and the file of flag into path: empty unless flag is exactly one
    // class.
    bool find(const CVxUuid& uuid, int flag, CVxString& path, CVxString* effectName = nullptr) const;

    // The slot of a class bit in SVxAspectRatioFiles::paths; -1 for anything but one class.
    static int classIndex(int flag);

private:
    mutable QReadWriteLock m_lock;
    std::unordered_map<CVxUuid, SVxAspectRatioFiles, SVxUuidHash> m_entries;
};
