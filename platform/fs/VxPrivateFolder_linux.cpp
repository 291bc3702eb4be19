#include "VxPrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

unsigned VxPlatformEffectiveUserId()
{
    return unsigned(geteuid());
}

int VxPlatformEnsurePrivateFolder(const char* path)
{
    if (mkdir(path, 0700) != 0 && errno != EEXIST)
        return errno;
    // lstat, so that a link planted under the name is refused instead of followed.
    struct stat info;
    if (lstat(path, &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (info.st_uid != geteuid())
        return EPERM;
    if ((info.st_mode & 077) != 0 && chmod(path, 0700) != 0)
        return errno;
    return 0;
}
