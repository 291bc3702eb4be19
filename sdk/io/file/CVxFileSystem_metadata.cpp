#include "CVxFileSystem_p.h"

#include "CVxDir.h"
#include "VxFileSystemCalls.h"
#include "VxSystemPath_p.h"

#include <cstdio>

namespace {

using Flag = CVxFileMetaData::Flag;

void setFlag(CVxFileMetaData& data, uint32_t flag, bool on)
{
    if (on)
        data.entryFlags |= flag;
    else
        data.entryFlags &= ~flag;
}

void fillStatSet(CVxFileMetaData& data, const SVxPlatformFileStatus& status, bool hidden)
{
    const bool directory = status.type == SVxPlatformFileStatus::Directory;
    data.fileAttributes = status.mode;
    setFlag(data, Flag::IsHidden, hidden);
    setFlag(data, Flag::IsDirectory, directory);
    setFlag(data, Flag::IsFile, status.type == SVxPlatformFileStatus::File);
    data.entryFlags |= Flag::Exists | Flag::HasSize;
    data.size = directory ? 0 : status.size;
    data.knownFlags |= Flag::StatSet;
}

void fillUserAccess(CVxFileMetaData& data, const char* path, Flag flag, EVxPlatformAccess access)
{
    setFlag(data, flag, VxPlatformCanAccess(path, access));
    data.knownFlags |= flag;
}

void fillPermissions(CVxFileMetaData& data, const SVxPlatformFileStatus& status, const char* path, uint32_t wanted)
{
    const uint32_t ownerGroupOther = 0x7077;
    data.entryFlags = (data.entryFlags & ~ownerGroupOther) | status.permissions;
    data.knownFlags |= ownerGroupOther;
    fillUserAccess(data, path, Flag::UserExec, VxPlatformAccessExecute);
    if (wanted & Flag::UserRead)
        fillUserAccess(data, path, Flag::UserRead, VxPlatformAccessRead);
    if (wanted & Flag::UserWrite)
        fillUserAccess(data, path, Flag::UserWrite, VxPlatformAccessWrite);
}

// Returns true when the same call gave the status a following query would: the path is no link.
bool fillLinkFlag(CVxFileMetaData& data, const char* path, SVxPlatformFileStatus& status)
{
    bool isLink = false;
    if (VxPlatformLinkStatus(path, isLink, status) != 0)
        return false;
    setFlag(data, Flag::IsLink, isLink);
    data.knownFlags |= Flag::IsLink;
    return !isLink;
}

int statusOf(const CVxString& path, SVxPlatformFileStatus& status)
{
    return VxWithSystemPath(path, [&status](const char* bytes) { return VxPlatformFileStatus(bytes, status); });
}

CVxByteArray identityOf(const SVxPlatformFileStatus& status)
{
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%llx:%016llx", status.device, status.inode);
    return CVxByteArray(text, length);
}

} // namespace

bool CVxFileSystem::fillMetaData(const CVxPathEntry& entry, CVxFileMetaData& data, uint32_t wanted)
{
    const uint32_t widened = wanted | Flag::IsShortcut | Flag::StatSet;
    // A link flag already known (from a folder listing, say) is kept: only an unknown one is
    // looked up again, so it must not be wiped here.
    const bool linkWanted = (wanted & Flag::IsLink) && !data.isKnown(Flag::IsLink);
    data.entryFlags &= ~(linkWanted ? widened : widened & ~Flag::IsLink);
    data.knownFlags |= Flag::IsShortcut;
    data.size = 0;
    data.fileAttributes = 0;
    if (entry.isEmpty()) {
        data.knownFlags |= widened;
        return false;
    }

    const CVxSystemPath systemPath(entry.nativeFilePath());
    const char* const path = systemPath.bytes();
    if (!path)
        return false;
    SVxPlatformFileStatus status;
    const bool statusKnown = linkWanted && fillLinkFlag(data, path, status);
    if (!statusKnown && VxPlatformFileStatus(path, status) != 0)
        return false;
    fillStatSet(data, status, entry.hasHiddenName());
    if (wanted & Flag::Permissions)
        fillPermissions(data, status, path, wanted);
    data.knownFlags |= widened;
    return true;
}

bool CVxFileSystem::fillMetaDataFromDescriptor(int descriptor, CVxFileMetaData& data, uint32_t wanted)
{
    SVxPlatformFileStatus status;
    if (VxPlatformDescriptorStatus(descriptor, status) != 0)
        return false;
    fillStatSet(data, status, false);
    return data.isKnown(wanted);
}

bool CVxFileSystem::isDirPath(const CVxString& path, bool* existed)
{
    SVxPlatformFileStatus status;
    const bool found = statusOf(path, status) == 0;
    if (existed)
        *existed = found;
    return found && status.type == SVxPlatformFileStatus::Directory;
}

CVxPathEntry CVxFileSystem::linkTarget(const CVxPathEntry& entry, CVxFileMetaData& data)
{
    if (!data.isKnown(Flag::IsLink))
        fillMetaData(entry, data, Flag::IsLink);
    if (!data.hasFlags(Flag::IsLink))
        return CVxPathEntry();
    std::string text;
    const int failure = VxWithSystemPath(
        entry.nativeFilePath(), [&text](const char* bytes) { return VxPlatformReadLink(bytes, text); });
    if (failure || text.empty())
        return CVxPathEntry();
    const CVxString target = VxStringFromSystemPath(text.data(), text.size());
    if (target.startsWith(CVxChar('/')))
        return CVxPathEntry(CVxDir::cleanPath(target), CVxPathEntry::InternalForm);
    CVxString folder = absoluteEntry(entry).path();
    if (!folder.endsWith(CVxChar('/')))
        folder += CVxChar('/');
    return CVxPathEntry(CVxDir::cleanPath(folder + target), CVxPathEntry::InternalForm);
}

CVxByteArray CVxFileSystem::fileId(const CVxPathEntry& entry)
{
    SVxPlatformFileStatus status;
    return statusOf(entry.nativeFilePath(), status) ? CVxByteArray() : identityOf(status);
}

CVxByteArray CVxFileSystem::fileIdFromHandle(int descriptor)
{
    SVxPlatformFileStatus status;
    return VxPlatformDescriptorStatus(descriptor, status) ? CVxByteArray() : identityOf(status);
}
