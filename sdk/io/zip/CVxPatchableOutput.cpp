#include "CVxPatchableOutput_p.h"

#include "CVxIODevice.h"

#include <cstring>

CVxPatchableOutput::CVxPatchableOutput(CVxIODevice& device, std::int64_t start, std::size_t capacity)
    : m_device(device)
    , m_capacity(capacity)
    , m_bufferStart(start)
{
    m_buffer.reserve(capacity);
}

bool CVxPatchableOutput::append(const void* data, std::size_t size)
{
    if (m_buffer.size() + size > m_capacity && !flush())
        return false;
    if (size >= m_capacity) {
        if (!writeToDevice(data, size))
            return false;
        m_bufferStart += std::int64_t(size);
        return true;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    return !m_failed;
}

bool CVxPatchableOutput::patch(std::int64_t offset, const void* data, std::size_t size)
{
    if (m_failed)
        return false;
    if (offset >= m_bufferStart) {
        std::memcpy(m_buffer.data() + (offset - m_bufferStart), data, size);
        return true;
    }
    if (!flush())
        return false;
    m_failed = !m_device.seek(offset) || !writeToDevice(data, size) || !m_device.seek(m_bufferStart);
    return !m_failed;
}

bool CVxPatchableOutput::flush()
{
    if (m_buffer.empty() || m_failed)
        return !m_failed;
    if (!writeToDevice(m_buffer.data(), m_buffer.size()))
        return false;
    m_bufferStart += std::int64_t(m_buffer.size());
    m_buffer.clear();
    return true;
}

bool CVxPatchableOutput::writeToDevice(const void* data, std::size_t size)
{
    if (!m_failed)
        m_failed = m_device.write(static_cast<const char*>(data), std::int64_t(size)) != std::int64_t(size);
    return !m_failed;
}
