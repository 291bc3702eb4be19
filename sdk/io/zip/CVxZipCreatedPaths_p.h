#pragma once

#include "CVxString.h"
#include "VxStringHash.h"

#include <unordered_set>
#include <vector>

// What one extraction has made, so that a failed extraction can take it away again: the folders
// it created and the files that were not there before. Nothing that existed before is ever taken
// away. Used by one thread, for one extraction.
class CVxZipCreatedPaths {
public:
    // Makes folder (absolute) and every missing folder above it, remembering those it made. Folders
    // found or made once are not looked at again. False when a folder cannot be made.
    bool makeFolder(const CVxString& folder);
    // The file at path did not exist before the extraction.
    void addFile(const CVxString& path);
    // Removes the remembered files, then the remembered folders, deepest first; a folder that
    // still holds anything stays.
    void removeAll();

private:
    std::unordered_set<CVxString> m_knownFolders;
    std::vector<CVxString> m_folders; // in the order made
    std::vector<CVxString> m_files;
};
