#include "CVxAlignedBuffer.h"

#include <limits>
#include <new>
#include <utility>

namespace {

bool isPowerOfTwo(std::size_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

CVxAlignedBuffer::CVxAlignedBuffer(CVxAlignedBuffer&& other) noexcept
    : m_alignment(other.m_alignment)
    , m_granularity(other.m_granularity)
    , m_data(std::exchange(other.m_data, nullptr))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

CVxAlignedBuffer& CVxAlignedBuffer::operator=(CVxAlignedBuffer&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    m_alignment = other.m_alignment;
    m_granularity = other.m_granularity;
    m_data = std::exchange(other.m_data, nullptr);
    m_capacity = std::exchange(other.m_capacity, 0);
    return *this;
}

void CVxAlignedBuffer::init(std::size_t alignment, std::size_t granularity)
{
    release();
    m_alignment = isPowerOfTwo(alignment) ? alignment : 0;
    m_granularity = granularity == 0 ? 1 : granularity;
}

bool CVxAlignedBuffer::reserve(std::size_t size)
{
    if (size == 0 || m_capacity >= size)
        return true;
    release();
    if (size > std::numeric_limits<std::size_t>::max() - (m_granularity - 1))
        return false;
    const std::size_t capacity = (size + m_granularity - 1) / m_granularity * m_granularity;
    void* block = m_alignment ? ::operator new(capacity, std::align_val_t(m_alignment), std::nothrow)
                              : ::operator new(capacity, std::nothrow);
    if (!block)
        return false;
    m_data = static_cast<std::uint8_t*>(block);
    m_capacity = capacity;
    return true;
}

void CVxAlignedBuffer::release()
{
    if (m_alignment)
        ::operator delete(m_data, std::align_val_t(m_alignment));
    else
        ::operator delete(m_data);
    m_data = nullptr;
    m_capacity = 0;
}
