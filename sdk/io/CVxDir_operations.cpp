#include "CVxDir.h"

#include "CVxFileInfo.h"
#include "CVxFileSystem.h"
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
