#include "CVxGenericFileEngine.h"

#include "CVxGenericFileEngine_p.h"
#include "VxFileDescriptorCalls.h"

#include <cerrno>
#include <cstdint>
#include <limits>

namespace {

using View = CVxGenericFileEnginePrivate::SMappedView;

CVxFileDevice::FileError mapErrorKind(int code)
{
    return code == EACCES ? CVxFileDevice::PermissionsError : CVxFileDevice::UnspecifiedError;
}

EVxViewAccess accessFor(std::uint32_t flags, CVxIODevice::OpenMode mode)
{
    if (flags & CVxAbstractFileEngine::MapPrivateCopy)
        return VxViewCopyOnWrite;
    return (mode & CVxIODevice::WriteOnly) ? VxViewReadWrite : VxViewRead;
}

// Whether [offset, offset + size) lies wholly inside a file of fileSize bytes; a size of 0 asks for
// everything from offset to the end. Touching a view past the end of its file would fault.
bool fitsInFile(std::int64_t offset, std::int64_t& size, std::int64_t fileSize)
{
    if (offset < 0 || size < 0 || offset >= fileSize)
        return false;
    if (size == 0)
        size = fileSize - offset;
    return size <= fileSize - offset && std::uint64_t(size) <= std::numeric_limits<std::size_t>::max();
}

} // namespace

unsigned char* CVxGenericFileEngine::map(std::int64_t offset, std::int64_t size, std::uint32_t flags)
{
    CVxGenericFileEnginePrivate& d = state();
    if (d.openMode == CVxIODevice::NotOpen || d.fileHandle < 0) {
        d.setErrnoError(CVxFileDevice::PermissionsError, EACCES);
        return nullptr;
    }
    if (offset == 0 && size == 0) {
        d.setErrnoError(CVxFileDevice::UnspecifiedError, EINVAL);
        return nullptr;
    }
    std::int64_t fileSize = 0;
    if (const int code = VxPlatformDescriptorSize(d.fileHandle, &fileSize)) {
        d.setErrnoError(CVxFileDevice::UnspecifiedError, code);
        return nullptr;
    }
    if (!fitsInFile(offset, size, fileSize)) {
        d.setErrnoError(CVxFileDevice::UnspecifiedError, EINVAL);
        return nullptr;
    }
    const std::size_t distance = std::size_t(offset % std::int64_t(VxPlatformViewAlignment()));
    const View view { distance, std::size_t(size) + distance };
    void* start = nullptr;
    const int code = VxPlatformMapView(
        d.fileHandle, offset - std::int64_t(distance), view.length, accessFor(flags, d.openMode), &start);
    if (code != 0) {
        d.setErrnoError(mapErrorKind(code), code);
        return nullptr;
    }
    unsigned char* address = static_cast<unsigned char*>(start) + distance;
    d.maps[address] = view;
    return address;
}

bool CVxGenericFileEngine::unmap(unsigned char* address)
{
    CVxGenericFileEnginePrivate& d = state();
    const auto found = d.maps.find(address);
    if (found == d.maps.end()) {
        d.setErrnoError(CVxFileDevice::PermissionsError, EACCES);
        return false;
    }
    const View view = found->second;
    if (const int code = VxPlatformUnmapView(address - view.distance, view.length)) {
        d.setErrnoError(CVxFileDevice::PermissionsError, code);
        return false;
    }
    d.maps.erase(found);
    return true;
}

void CVxGenericFileEngine::unmapAll()
{
    CVxGenericFileEnginePrivate& d = state();
    while (!d.maps.empty()) {
        unsigned char* address = d.maps.begin()->first;
        if (!unmap(address))
            d.maps.erase(address);
    }
}
