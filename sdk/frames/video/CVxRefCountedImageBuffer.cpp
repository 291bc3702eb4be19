/*
 * Allocates storage for one image and describes its planes; a zero size or failed allocation ends
 * construction early, with no exception.
 */
#include "CVxRefCountedImageBuffer.h"

#include "VxHostBufferAlignment_p.h"

CVxRefCountedImageBuffer::CVxRefCountedImageBuffer(int width, int height, int pixelFormat)
    : m_width(width)
    , m_height(height)
    , m_pixelFormat(pixelFormat)
    , m_buffer(kVxHostBufferAlignment, 1)
{
    // 0 for every case without pixels to hold.
    const std::uint32_t size = VxImageBufferSize(pixelFormat, width, height, kVxHostLineAlignment);
    if (size == 0 || !m_buffer.reserve(size))
        return;
    // The plane pointers point into m_buffer, so they hold only while its storage stays put.
    VxFillImagePlanes(&m_planes, m_buffer.data(), pixelFormat, width, height, kVxHostLineAlignment);
}

CVxRefCountedImageBuffer::~CVxRefCountedImageBuffer() = default;
