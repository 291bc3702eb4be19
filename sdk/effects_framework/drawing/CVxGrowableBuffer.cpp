/*
 * Holds one GPU buffer and replaces it when a request no longer fits. Contents are not carried
 * over, and pointers from Get() go stale on replacement.
 */
#include "CVxGrowableBuffer.h"

#include "CQelContext.h"

#include <algorithm>

CVxGrowableBuffer::CVxGrowableBuffer(std::int32_t usage, std::int32_t memoryUsage, std::int32_t growthStep)
    : m_usage(usage)
    , m_memoryUsage(memoryUsage)
    , m_growthStep(growthStep)
{
}

bool CVxGrowableBuffer::Reserve(std::uint32_t size, bool exact)
{
    const std::uint32_t step = std::uint32_t(std::max(m_growthStep, 0));
    if (m_buffer) {
        const std::uint32_t current = std::uint32_t(m_buffer->GetSize());
        if (exact ? current == size : current >= size)
            return true;
        // With a step of 1000 and a current size of 3000, a request for 3001 makes 4000, while one
        // for 9000 makes exactly 9000.
        if (!exact)
            size = std::max(size, current + step);
    } else if (!exact) {
        size = std::max(size, step);
    }
    m_buffer.reset();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || size > std::uint32_t(INT32_MAX))
        return false;
    m_buffer.reset(context->CreateBuffer(std::uint32_t(m_usage), m_memoryUsage, std::int32_t(size)));
    if (m_buffer && m_buffer->IsValid())
        return true;
    // Drops an invalid buffer too, so Get() is null after every failure.
    m_buffer.reset();
    return false;
}

void CVxGrowableBuffer::Release()
{
    m_buffer.reset();
}
