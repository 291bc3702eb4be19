#include "VxCallResult_p.h"
#include "VxFileSystemCalls.h"

#include "VxPermissionWord_p.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

SVxPlatformFileStatus::Type typeOf(mode_t mode)
{
    if (S_ISREG(mode))
        return SVxPlatformFileStatus::File;
    return S_ISDIR(mode) ? SVxPlatformFileStatus::Directory : SVxPlatformFileStatus::Other;
}

void describe(const struct stat& info, SVxPlatformFileStatus& status)
{
    status.type = typeOf(info.st_mode);
    status.size = info.st_size;
    status.mode = info.st_mode;
    status.permissions = VxPermissionWordOfMode(info.st_mode);
    status.device = info.st_dev;
    status.inode = info.st_ino;
}

SVxPlatformFolderEntry::Type folderEntryTypeOf(unsigned char folderType)
{
    switch (folderType) {
    case DT_REG:
        return SVxPlatformFolderEntry::File;
    case DT_DIR:
        return SVxPlatformFolderEntry::Directory;
    case DT_LNK:
        return SVxPlatformFolderEntry::Link;
    case DT_UNKNOWN:
        return SVxPlatformFolderEntry::Unknown;
    default:
        return SVxPlatformFolderEntry::Other;
    }
}

} // namespace

std::string VxPlatformCurrentDirectory()
{
    // Most folders fit the stack buffer; deeper ones retry with twice the room each time.
    char local[260];
    if (getcwd(local, sizeof local))
        return local;
    std::vector<char> heap(sizeof local);
    while (errno == ERANGE) {
        heap.resize(heap.size() * 2);
        if (getcwd(heap.data(), heap.size()))
            return heap.data();
    }
    return std::string();
}

int VxPlatformFileStatus(const char* path, SVxPlatformFileStatus& status)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return errno;
    describe(info, status);
    return 0;
}

int VxPlatformDescriptorStatus(int descriptor, SVxPlatformFileStatus& status)
{
    struct stat info;
    if (fstat(descriptor, &info) != 0)
        return errno;
    describe(info, status);
    return 0;
}

int VxPlatformLinkStatus(const char* path, bool& isLink)
{
    SVxPlatformFileStatus unused;
    return VxPlatformLinkStatus(path, isLink, unused);
}

int VxPlatformLinkStatus(const char* path, bool& isLink, SVxPlatformFileStatus& status)
{
    struct stat info;
    if (lstat(path, &info) != 0)
        return errno;
    isLink = S_ISLNK(info.st_mode);
    describe(info, status);
    return 0;
}

int VxPlatformReadLink(const char* path, std::string& target)
{
    // A link's size is not always known up front (some file systems report 0), so the buffer
    // grows until the text fits with room to spare.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink(path, buffer.data(), buffer.size());
        if (length < 0)
            return errno;
        if (std::size_t(length) < buffer.size()) {
            target.assign(buffer.data(), std::size_t(length));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int VxPlatformReadFolder(const char* path, std::vector<SVxPlatformFolderEntry>& entries)
{
    entries.clear();
    DIR* folder = opendir(path);
    if (!folder)
        return errno;
    errno = 0;
    while (const dirent* entry = readdir(folder)) {
        entries.push_back(SVxPlatformFolderEntry { entry->d_name, folderEntryTypeOf(entry->d_type) });
        errno = 0;
    }
    const int failure = errno;
    closedir(folder);
    return failure;
}

bool VxPlatformCanAccess(const char* path, EVxPlatformAccess access)
{
    static const int modes[] = { R_OK, W_OK, X_OK };
    return faccessat(AT_FDCWD, path, modes[access], AT_EACCESS) == 0;
}

int VxPlatformMakeDirectory(const char* path)
{
    return VxCallResult(mkdir(path, 0777));
}

int VxPlatformRemoveDirectory(const char* path)
{
    return VxCallResult(rmdir(path));
}

int VxPlatformRemoveFile(const char* path)
{
    return VxCallResult(unlink(path));
}

int VxPlatformRenameNoReplace(const char* source, const char* target)
{
    return VxCallResult(renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE));
}

int VxPlatformSetPermissions(const char* path, unsigned permissions)
{
    return VxCallResult(chmod(path, mode_t(VxModeOfPermissionWord(permissions))));
}

std::string VxPlatformErrorText(int code)
{
    char buffer[256];
    // The GNU form returns its text, which need not be in the buffer.
    return strerror_r(code, buffer, sizeof buffer);
}

bool VxPlatformKnowsError(int code)
{
    return strerrorname_np(code) != nullptr;
}
