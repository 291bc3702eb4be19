/*
 * Keeps one aligned block and replaces it only when a request exceeds its capacity. The old block
 * is freed before the new one is allocated, so pointers taken from Data() go stale and a failed
 * Reserve leaves the buffer empty.
 */
#include "CVxAlignedHostBuffer.h"

#include "CVxMessageLogger.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr std::size_t kHostBufferAlignment = 64;
constexpr std::int64_t kLoggedHostBufferBytes = 524287;

} // namespace

// Reserve divides by the granularity, so zero and negative values become 1.
CVxAlignedHostBuffer::CVxAlignedHostBuffer(std::int32_t granularity)
    : m_granularity(granularity > 0 ? granularity : 1)
{
}

CVxAlignedHostBuffer::~CVxAlignedHostBuffer()
{
    Release();
}

bool CVxAlignedHostBuffer::Reserve(std::int32_t size)
{
    // A size of zero passes even when nothing is allocated, so Data() can be null after a true
    // return.
    if (m_capacity >= size)
        return true;
    Release();
    // Summed in 64 bits to avoid overflow. With a granularity of 4096, 5000 becomes 8192.
    const std::int64_t rounded = (std::int64_t(size) + m_granularity - 1) / m_granularity * m_granularity;
    // The capacity is 32-bit: a size that rounds past it is refused rather than wrapped.
    if (rounded > std::numeric_limits<std::int32_t>::max())
        return false;
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t allocated
        = (std::size_t(rounded) + kHostBufferAlignment - 1) / kHostBufferAlignment * kHostBufferAlignment;
    m_data = static_cast<std::uint8_t*>(std::aligned_alloc(kHostBufferAlignment, allocated));
    if (!m_data) {
        if (rounded > kLoggedHostBufferBytes)
            CVxMessageLogger().error("Failed to allocate %lld bytes", static_cast<long long>(rounded));
        return false;
    }
    m_capacity = std::int32_t(rounded);
    return true;
}

void CVxAlignedHostBuffer::Release()
{
    if (!m_data)
        return;
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
}
