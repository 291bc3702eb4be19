#include "CVxDir.h"

#include "CVxDirIterator.h"
#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxFileMetaData_p.h"
#include "CVxFileSystem_p.h"
#include "CVxMessageLogger.h"

namespace {

// Here a path without a leading '/' counts from the current folder, drive-style and resource
// paths included: creating or deleting there would touch whatever the process happens to sit in.
bool isAbsoluteOrWarn(const CVxString& path, const char* operation)
{
    if (CVxPathEntry(path).isAbsolute())
        return true;
    CVxMessageLogger().warning("CVxDir::%s: only accept absolute dir path!", operation);
    return false;
}

bool isUsablePath(const CVxString& path, const char* operation)
{
    if (path.isEmpty()) {
        CVxMessageLogger().warning("CVxDir::%s: Empty or null path name", operation);
        return false;
    }
    return isAbsoluteOrWarn(path, operation);
}

// A file, a link or a system entry. One that is refused for want of a write bit gets it and is
// tried once more; not a link, whose bits are those of a target that may lie outside the tree.
bool removeEntry(const CVxString& path, bool isLink)
{
    if (CVxFile::remove(path))
        return true;
    if (isLink)
        return false;
    const int permissions = CVxFile::permissions(path);
    if (permissions & CVxFileMetaData::UserWrite)
        return false;
    return CVxFile::setPermissions(path, permissions | CVxFileMetaData::UserWrite) && CVxFile::remove(path);
}

// Here what may be deleted from a folder is decided by the folder's own bits: a read-only folder
// keeps its entries, so it is opened up for the current user first.
void openForRemoval(const CVxString& folder)
{
    const int userAll = CVxFileMetaData::UserRead | CVxFileMetaData::UserWrite | CVxFileMetaData::UserExec;
    const int permissions = CVxFile::permissions(folder);
    if ((permissions & userAll) != userAll)
        CVxFile::setPermissions(folder, permissions | userAll);
}

// folder is a real folder, not a link to one. Goes on after a failure, so that as much as can go
// is gone.
bool removeTree(const CVxString& folder)
{
    openForRemoval(folder);
    const int everything = CVxDirIterator::ListAll | CVxDirIterator::ListHidden | CVxDirIterator::ListSystem
        | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot;
    bool success = true;
    for (CVxDirIterator it(folder, everything); it.hasNext();) {
        const CVxString path = it.next();
        const CVxFileInfo info = it.fileInfo();
        const bool isLink = info.isSymLink();
        const bool removed = info.isDir() && !isLink ? removeTree(path) : removeEntry(path, isLink);
        success = removed && success;
    }
    return success && CVxFileSystem::removeDirectory(CVxPathEntry(folder));
}

} // namespace

bool CVxDir::mkpath(const CVxString& path)
{
    return isUsablePath(path, "mkpath") && CVxFileSystem::createDirectoryPath(CVxPathEntry(path));
}

bool CVxDir::rmdir(const CVxString& path)
{
    return isUsablePath(path, "rmdir") && CVxFileSystem::removeDirectory(CVxPathEntry(path));
}

bool CVxDir::exists(const CVxString& path)
{
    const CVxFileInfo info(path);
    return info.isDir() && info.exists();
}

bool CVxDir::removeRecursively(const CVxString& path)
{
    if (!isAbsoluteOrWarn(path, "removeRecursively"))
        return false;
    const CVxFileInfo info(path);
    if (!info.isDir())
        return true;
    // The folder a link names lies outside this path: only the link goes.
    if (info.isSymLink())
        return removeEntry(path, true);
    return removeTree(path);
}
