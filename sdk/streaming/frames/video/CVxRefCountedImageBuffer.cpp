#include "CVxRefCountedImageBuffer.h"

namespace {

constexpr int kLineAlignment = 4;
constexpr std::size_t kBufferAlignment = 64;

} // namespace

CVxRefCountedImageBuffer::CVxRefCountedImageBuffer(int width, int height, int pixelFormat)
    : m_width(width)
    , m_height(height)
    , m_pixelFormat(pixelFormat)
    , m_buffer(kBufferAlignment, 1)
{
    // 0 for every case without pixels to hold.
    const std::uint32_t size = VxImageBufferSize(pixelFormat, width, height, kLineAlignment);
    if (size == 0 || !m_buffer.reserve(size))
        return;
    VxFillImagePlanes(&m_planes, m_buffer.data(), pixelFormat, width, height, kLineAlignment);
}

CVxRefCountedImageBuffer::~CVxRefCountedImageBuffer() = default;
