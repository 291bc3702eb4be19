#include "ResizeBuffer.h"

#include "VxPixelFormat.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kResizeLineAlignment = 64;

} // namespace

bool ResizeBuffer::allocate(int side)
{
    release();
    std::size_t required = 0;
    for (int layout : { VxPixelFormatYUV420P, VxPixelFormatNV12, VxPixelFormatNV21, VxPixelFormatRGBA })
        required = std::max<std::size_t>(required, VxImageBufferSize(layout, side, side, kResizeLineAlignment));
    if (side <= 0 || required == 0 || !memory.reserve(required))
        return false;
    width = side;
    height = side;
    capacitySide = side;
    return true;
}

bool ResizeBuffer::setGeometry(int newFormat, int newWidth, int newHeight)
{
    if (newWidth > capacitySide || newHeight > capacitySide)
        return false;
    const std::size_t size = VxImageBufferSize(newFormat, newWidth, newHeight, kResizeLineAlignment);
    if (size == 0 || size > memory.capacity())
        return false;
    VxFillImagePlanes(&planes, memory.data(), newFormat, newWidth, newHeight, kResizeLineAlignment);
    format = newFormat;
    width = newWidth;
    height = newHeight;
    return true;
}

void ResizeBuffer::release()
{
    memory.release();
    planes = SVxImagePlanes {};
    width = 0;
    height = 0;
    capacitySide = 0;
}
