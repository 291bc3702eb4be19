#include "CVxZipCreatedPaths_p.h"

#include "CVxDir.h"
#include "CVxFile.h"

#include <algorithm>

bool CVxZipCreatedPaths::makeFolder(const CVxString& folder)
{
    // The missing folders, from folder upwards.
    std::vector<CVxString> missing;
    for (CVxString at = folder; !m_knownFolders.count(at) && !CVxDir::exists(at);) {
        missing.push_back(at);
        const int slash = at.lastIndexOf(CVxChar('/'));
        if (slash <= 0)
            break;
        at = at.left(slash);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!CVxDir::mkpath(*it))
            return false;
        m_folders.push_back(*it);
        m_knownFolders.insert(*it);
    }
    m_knownFolders.insert(folder);
    return true;
}

void CVxZipCreatedPaths::addFile(const CVxString& path)
{
    m_files.push_back(path);
}

void CVxZipCreatedPaths::removeAll()
{
    for (const CVxString& file : m_files)
        CVxFile::remove(file);
    std::for_each(m_folders.rbegin(), m_folders.rend(), [](const CVxString& folder) { CVxDir::rmdir(folder); });
    m_files.clear();
    m_folders.clear();
    m_knownFolders.clear();
}
