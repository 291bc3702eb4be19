#include "CVxFileSystem_p.h"

#include "CVxDir.h"
#include "VxFileSystemCalls.h"
#include "VxSystemPath_p.h"

#include <cerrno>

namespace {

// For the operations whose callers read the reason from errno.
bool succeeded(int failure)
{
    if (failure)
        errno = failure;
    return failure == 0;
}

bool recordFailure(int failure, int scope, SVxSystemError& error)
{
    if (failure)
        error = SVxSystemError { failure, scope };
    return failure == 0;
}

// One folder of a path being created: an existing folder is fine, whatever the system says about
// making it again (a parent we may not write to gives EACCES rather than EEXIST).
bool makeFolder(const CVxString& folder)
{
    const int failure = VxWithSystemPath(folder, [](const char* bytes) { return VxPlatformMakeDirectory(bytes); });
    if (failure == 0)
        return true;
    if ((failure == EEXIST || failure == EACCES) && CVxFileSystem::isDirPath(folder, nullptr))
        return true;
    errno = failure;
    return false;
}

// The permission bits of a request as the system's owner, group and other bits; the user bits
// stand for the owner, who is the only user the system gives bits of their own.
uint32_t systemPermissions(uint32_t permissions)
{
    return (permissions & 0x7077) | ((permissions & 0x700) << 4);
}

} // namespace

bool CVxFileSystem::createDirectoryPath(const CVxPathEntry& entry)
{
    const CVxString folder = CVxDir::cleanPath(entry.filePath());
    // Every folder from the top down; the separator of an absolute path starts no folder.
    for (int separator = folder.indexOf(CVxChar('/'), 1); separator > 0;
         separator = folder.indexOf(CVxChar('/'), separator + 1)) {
        if (!makeFolder(folder.left(separator)))
            return false;
    }
    return folder.isEmpty() || makeFolder(folder);
}

bool CVxFileSystem::removeDirectory(const CVxPathEntry& entry)
{
    return succeeded(
        VxWithSystemPath(entry.nativeFilePath(), [](const char* bytes) { return VxPlatformRemoveDirectory(bytes); }));
}

bool CVxFileSystem::removeFile(const CVxPathEntry& entry, SVxSystemError& error)
{
    const int failure
        = VxWithSystemPath(entry.nativeFilePath(), [](const char* bytes) { return VxPlatformRemoveFile(bytes); });
    return recordFailure(failure, SVxSystemError::WindowsScope, error);
}

bool CVxFileSystem::renameFile(const CVxPathEntry& source, const CVxPathEntry& target, SVxSystemError& error)
{
    const int failure = VxWithSystemPath(source.nativeFilePath(), [&target](const char* from) {
        return VxWithSystemPath(
            target.nativeFilePath(), [from](const char* to) { return VxPlatformRenameNoReplace(from, to); });
    });
    return recordFailure(failure, SVxSystemError::WindowsScope, error);
}

bool CVxFileSystem::setPermissions(const CVxPathEntry& entry, uint32_t permissions, SVxSystemError& error)
{
    const uint32_t readOrWrite = 0x6666;
    if (!(permissions & readOrWrite))
        return false;
    const int failure = VxWithSystemPath(entry.nativeFilePath(),
        [permissions](const char* bytes) { return VxPlatformSetPermissions(bytes, systemPermissions(permissions)); });
    return recordFailure(failure, SVxSystemError::CRuntimeScope, error);
}
