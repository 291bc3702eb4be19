#include "VxCallResult_p.h"
#include "VxFileDescriptorCalls.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int VxPlatformCreateNewFile(const char* path, unsigned mode, int* descriptor)
{
    int fd;
    do {
        fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    *descriptor = fd;
    return 0;
}

int VxPlatformReplaceRegularFile(const char* path, unsigned mode, int* descriptor)
{
    int fd;
    // Non-blocking so that a pipe without a reader fails instead of hanging the open.
    do {
        fd = ::open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    struct stat status { };
    int result = ::fstat(fd, &status) != 0 ? errno : 0;
    if (result == 0 && !S_ISREG(status.st_mode))
        result = EINVAL;
    if (result == 0)
        result = ::ftruncate(fd, 0) != 0 ? errno : 0;
    if (result == 0)
        result = ::fcntl(fd, F_SETFL, 0) != 0 ? errno : 0;
    if (result != 0) {
        ::close(fd);
        return result;
    }
    *descriptor = fd;
    return 0;
}

int VxPlatformWriteAll(int descriptor, const void* data, std::size_t size)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(descriptor, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        next += written;
        size -= std::size_t(written);
    }
    return 0;
}

int VxPlatformCloseDescriptor(int descriptor)
{
    // A close interrupted by a signal has still released the descriptor on Linux: never repeat it.
    return VxCallResult(::close(descriptor));
}

int VxPlatformSyncDescriptor(int descriptor)
{
    int result;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    return VxCallResult(result);
}

int VxPlatformResizeDescriptor(int descriptor, std::int64_t size)
{
    int result;
    do {
        result = ::ftruncate(descriptor, off_t(size));
    } while (result != 0 && errno == EINTR);
    return VxCallResult(result);
}

int VxPlatformResizeFile(const char* path, std::int64_t size)
{
    int result;
    do {
        result = ::truncate(path, off_t(size));
    } while (result != 0 && errno == EINTR);
    return VxCallResult(result);
}

int VxPlatformDescriptorSize(int descriptor, std::int64_t* size)
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0)
        return errno;
    *size = std::int64_t(info.st_size);
    return 0;
}

bool VxPlatformIsSequentialDescriptor(int descriptor)
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0)
        return false;
    return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
}

int VxPlatformRenameReplacing(const char* source, const char* target)
{
    return VxCallResult(std::rename(source, target));
}

std::size_t VxPlatformViewAlignment()
{
    static const std::size_t pageSize = std::size_t(::sysconf(_SC_PAGESIZE));
    return pageSize;
}

int VxPlatformMapView(int descriptor, std::int64_t offset, std::size_t length, EVxViewAccess access, void** view)
{
    const int protection = access == VxViewRead ? PROT_READ : PROT_READ | PROT_WRITE;
    const int sharing = access == VxViewCopyOnWrite ? MAP_PRIVATE : MAP_SHARED;
    void* address = ::mmap(nullptr, length, protection, sharing, descriptor, off_t(offset));
    if (address == MAP_FAILED)
        return errno;
    *view = address;
    return 0;
}

int VxPlatformUnmapView(void* view, std::size_t length)
{
    return VxCallResult(::munmap(view, length));
}
