/*
 * Manages one block of memory that is reused for pictures of changing format and size. Capacity
 * has to be reserved before a geometry is set, since the planes are only pointers laid over the
 * block.
 */
#include "VxcImageBuffer.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kImageBufferLineAlignment = 64;

} // namespace

bool VxcImageBuffer::ensureCapacity(int newWidth, int newHeight, const std::vector<int>& newFormats)
{
    // Recorded before the checks, so these fields describe the last request even when it fails.
    allocationWidth = newWidth;
    allocationHeight = newHeight;
    formats = newFormats;
    if (newWidth <= 0 || newHeight <= 0 || newFormats.empty())
        return false;
    std::size_t required = 0;
    for (int format : newFormats) {
        const std::size_t size = VxImageBufferSize(format, newWidth, newHeight, kImageBufferLineAlignment);
        if (size == 0)
            return false;
        required = std::max(required, size);
    }
    return memory.reserve(required);
}

bool VxcImageBuffer::setGeometry(int format, int newWidth, int newHeight)
{
    const std::size_t size = VxImageBufferSize(format, newWidth, newHeight, kImageBufferLineAlignment);
    if (!memory.data() || size == 0 || size > memory.capacity())
        return false;
    VxFillImagePlanes(&planes, memory.data(), format, newWidth, newHeight, kImageBufferLineAlignment);
    pixelFormat = format;
    width = newWidth;
    height = newHeight;
    return true;
}

// The rotation changes only on success; the overload without it leaves the former value in place.
bool VxcImageBuffer::setGeometry(int format, int newWidth, int newHeight, int rotationCode)
{
    if (!setGeometry(format, newWidth, newHeight))
        return false;
    rotation = rotationCode;
    return true;
}

// The planes are cleared because they point into the released block; format, size and rotation
// keep their values.
void VxcImageBuffer::release()
{
    memory.release();
    formats.clear();
    planes = SVxImagePlanes {};
}
