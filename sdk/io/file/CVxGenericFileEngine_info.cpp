#include "CVxGenericFileEngine.h"

#include "CVxDir.h"
#include "CVxFileSystem_p.h"
#include "CVxGenericFileEngine_p.h"
#include "SVxSystemError.h"
#include "VxFileDescriptorCalls.h"
#include "VxSystemPath_p.h"

namespace {

using EngineFlag = CVxAbstractFileEngine::FileFlag;

constexpr std::uint32_t PermissionBits = CVxFileMetaData::Permissions;

// The metadata bits that answer a fileFlags request.
std::uint32_t metaDataWanted(std::uint32_t wanted)
{
    std::uint32_t bits = (wanted & PermissionBits) | CVxFileMetaData::IsLink;
    if (wanted & EngineFlag::TypeMask)
        bits |= CVxFileMetaData::IsLink | CVxFileMetaData::IsFile | CVxFileMetaData::IsDirectory;
    if (wanted & EngineFlag::StateMask)
        bits |= CVxFileMetaData::IsHidden | CVxFileMetaData::Exists;
    return bits;
}

bool has(const CVxFileMetaData& data, std::uint32_t flag)
{
    return (data.entryFlags & flag) != 0;
}

// A path with "." or ".." segments needs working out before it can stand as an absolute name.
bool hasDotSegments(const CVxString& path)
{
    return path.contains(CVxLatin1String("/../")) || path.contains(CVxLatin1String("/./"))
        || path.endsWith(CVxLatin1String("/..")) || path.endsWith(CVxLatin1String("/."));
}

CVxString folderOf(const CVxString& absolute)
{
    const int slash = absolute.lastIndexOf(CVxChar('/'));
    if (slash < 0)
        return absolute;
    if (slash == 0)
        return CVxString(CVxChar('/'));
    return absolute.left(slash);
}

} // namespace

bool CVxGenericFileEngine::queryMetaData(std::uint32_t wanted) const
{
    CVxGenericFileEnginePrivate& d = state();
    if (!d.statTried || (d.metaData.knownFlags & wanted) != wanted) {
        d.statTried = true;
        if (d.stream && d.entry.isEmpty())
            CVxFileSystem::fillMetaDataFromDescriptor(d.fileHandle, d.metaData, wanted);
        const std::uint32_t unknown = wanted & ~d.metaData.knownFlags;
        if (unknown && !d.entry.isEmpty())
            CVxFileSystem::fillMetaData(d.entry, d.metaData, unknown);
    }
    return has(d.metaData, CVxFileMetaData::Exists);
}

CVxAbstractFileEngine::FileFlags CVxGenericFileEngine::fileFlags(FileFlags wanted) const
{
    CVxGenericFileEnginePrivate& d = state();
    if (wanted & Refresh)
        d.metaData.clear();
    FileFlags result = (wanted & StateMask) ? FileFlags(IsLocalDisk) : 0;
    const bool exists = queryMetaData(metaDataWanted(wanted));
    if (exists && (wanted & PermissionMask))
        result |= d.metaData.entryFlags & PermissionBits;
    if (wanted & TypeMask) {
        if ((wanted & IsLink) && has(d.metaData, CVxFileMetaData::IsLink | CVxFileMetaData::IsShortcut))
            result |= IsLink;
        // A path that does not exist is reported as a file.
        result |= has(d.metaData, CVxFileMetaData::IsDirectory) ? IsDirectory : IsFile;
    }
    if ((wanted & StateMask) && has(d.metaData, CVxFileMetaData::Exists)) {
        result |= Exists;
        if (d.entry.isRoot())
            result |= IsRoot;
        else if (has(d.metaData, CVxFileMetaData::IsHidden))
            result |= IsHidden;
    }
    return result;
}

CVxString CVxGenericFileEngine::fileName(NameKind kind) const
{
    CVxGenericFileEnginePrivate& d = state();
    switch (kind) {
    case BaseFileName:
        return d.entry.fileName();
    case FolderName:
        return d.entry.path();
    case AbsoluteFileName:
        return absoluteName();
    case AbsoluteFolderName:
        return folderOf(absoluteName());
    case LinkTargetName:
        return CVxFileSystem::linkTarget(d.entry, d.metaData).filePath();
    case FilePathName:
        break;
    }
    return d.entry.filePath();
}

CVxString CVxGenericFileEngine::absoluteName() const
{
    const CVxPathEntry& entry = state().entry;
    const CVxString path = entry.filePath();
    if (entry.isRelative())
        return CVxDir::cleanPath(CVxDir::currentPath() + CVxChar('/') + path);
    if (entry.isAbsolute() && !hasDotSegments(path))
        return path;
    return CVxDir::fromNativeSeparators(CVxFileSystem::fullPathName(path));
}

bool CVxGenericFileEngine::remove()
{
    CVxGenericFileEnginePrivate& d = state();
    SVxSystemError error;
    const bool removed = CVxFileSystem::removeFile(d.entry, error);
    d.metaData.clear();
    if (!removed)
        d.setError(CVxFileDevice::RemoveError, error.toString());
    return removed;
}

bool CVxGenericFileEngine::rename(const CVxString& newName)
{
    CVxGenericFileEnginePrivate& d = state();
    SVxSystemError error;
    if (CVxFileSystem::renameFile(d.entry, CVxPathEntry(newName), error))
        return true;
    d.setError(CVxFileDevice::RenameError, error.toString());
    return false;
}

bool CVxGenericFileEngine::renameOverwrite(const CVxString& newName)
{
    CVxGenericFileEnginePrivate& d = state();
    const int code = VxWithSystemPath(d.entry.nativeFilePath(), [&](const char* source) {
        return VxWithSystemPath(CVxPathEntry(newName).nativeFilePath(),
            [&](const char* target) { return VxPlatformRenameReplacing(source, target); });
    });
    if (code == 0)
        return true;
    d.setErrnoError(CVxFileDevice::RenameError, code);
    return false;
}

bool CVxGenericFileEngine::setPermissions(std::uint32_t permissions)
{
    CVxGenericFileEnginePrivate& d = state();
    SVxSystemError error;
    if (CVxFileSystem::setPermissions(d.entry, permissions, error))
        return true;
    d.setError(CVxFileDevice::PermissionsError, error.toString());
    return false;
}

CVxByteArray CVxGenericFileEngine::id() const
{
    const CVxGenericFileEnginePrivate& d = state();
    if (d.fileHandle >= 0)
        return CVxFileSystem::fileIdFromHandle(d.fileHandle);
    return CVxFileSystem::fileId(d.entry);
}
