#pragma once

#include "CVxFileMetaData_p.h"
#include "CVxPathEntry.h"
#include "CVxString.h"
#include "VxFileSystemCalls.h"

#include <cstddef>
#include <vector>

// One folder being listed by CVxDirIterator. The folder is read whole at the first step and its
// names are then given in the order of their UTF-16 units (a plain, locale-free order), so that
// listings, and the archives built from them, come out the same on every run and file system.
// Reading at once also means no folder stays open while the walk is in its subfolders. Used by one
// thread.
class CVxDirSearch {
public:
    // onlyDirs: the caller refuses files anyway, so they need not be handed out.
    CVxDirSearch(const CVxPathEntry& folder, bool onlyDirs);

    // The next entry, with what the folder itself records about it in a fresh metaData; false when
    // none is left, or when the folder cannot be read.
    bool step(CVxPathEntry& entry, CVxFileMetaData& metaData);

private:
    struct SName {
        CVxString name;
        SVxPlatformFolderEntry::Type type;
    };

    void read();

    CVxString m_dirPath;
    bool m_onlyDirs;
    bool m_read = false;
    std::vector<SName> m_names;
    std::size_t m_next = 0;
};
