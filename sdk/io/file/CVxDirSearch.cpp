#include "CVxDirSearch_p.h"

#include "VxFileSystemCalls.h"
#include "VxSystemPath_p.h"

#include <algorithm>

namespace {

using Flag = CVxFileMetaData::Flag;
using EType = SVxPlatformFolderEntry::Type;

// What the folder's type tells without a status call. The type, existence and size of a link are
// those of its target, so for a link only the link flag is known; an untyped entry is queried
// later, when a question needs it. There are no shortcut files on this system.
void describe(CVxFileMetaData& metaData, const CVxString& name, EType type)
{
    metaData.knownFlags = Flag::IsShortcut | Flag::IsHidden;
    metaData.entryFlags = name.startsWith(CVxChar('.')) ? uint32_t(Flag::IsHidden) : 0;
    switch (type) {
    case EType::Link:
        metaData.knownFlags |= Flag::IsLink;
        metaData.entryFlags |= Flag::IsLink;
        return;
    case EType::Unknown:
        return;
    case EType::File:
        metaData.entryFlags |= Flag::IsFile;
        break;
    case EType::Directory:
        metaData.entryFlags |= Flag::IsDirectory;
        break;
    default:
        break;
    }
    metaData.entryFlags |= Flag::Exists;
    metaData.knownFlags |= Flag::IsLink | Flag::IsFile | Flag::IsDirectory | Flag::Exists;
}

} // namespace

CVxDirSearch::CVxDirSearch(const CVxPathEntry& folder, bool onlyDirs)
    : m_dirPath(folder.filePath())
    , m_onlyDirs(onlyDirs)
{
    if (!m_dirPath.endsWith(CVxChar('/')))
        m_dirPath += CVxChar('/');
}

void CVxDirSearch::read()
{
    m_read = true;
    std::vector<SVxPlatformFolderEntry> entries;
    // A folder that cannot be read, or stops being readable half-way, lists what was read.
    VxWithSystemPath(m_dirPath, [&entries](const char* bytes) { return VxPlatformReadFolder(bytes, entries); });
    m_names.reserve(entries.size());
    for (const SVxPlatformFolderEntry& entry : entries) {
        if (m_onlyDirs && entry.type == EType::File)
            continue;
        m_names.push_back(SName { VxStringFromSystemPath(entry.name.data(), entry.name.size()), entry.type });
    }
    std::sort(m_names.begin(), m_names.end(), [](const SName& a, const SName& b) { return a.name < b.name; });
}

bool CVxDirSearch::step(CVxPathEntry& entry, CVxFileMetaData& metaData)
{
    if (!m_read)
        read();
    if (m_next == m_names.size())
        return false;
    const SName& next = m_names[m_next++];
    entry = CVxPathEntry(m_dirPath + next.name, CVxPathEntry::InternalForm);
    metaData = CVxFileMetaData();
    describe(metaData, next.name, next.type);
    return true;
}
