/*
 * Circulates buffers between a free queue and an in-use queue. Acquire takes from the front of the
 * free queue and creates a buffer only when that queue is empty; Recycle appends at its back.
 */
#include "CVxBufferRecycler.h"

#include "CQelContext.h"

#include <algorithm>

CVxBufferRecycler::CVxBufferRecycler(std::int32_t size, std::int32_t usage, std::int32_t count)
    : m_context(CQelContext::GetCurrent())
    , m_size(size)
    , m_usage(usage)
    , m_count(count)
{
    // Nothing is free yet, so each call creates a buffer, and Recycle then frees them all
    // together.
    for (std::int32_t i = 0; i < count; ++i)
        Acquire();
    Recycle();
}

CVxBufferRecycler::~CVxBufferRecycler()
{
    m_inUse.clear();
    m_free.clear();
}

CQelBuffer* CVxBufferRecycler::Acquire()
{
    CVxRefPtr<CQelBuffer> buffer;
    if (!m_free.empty()) {
        buffer = std::move(m_free.front());
        m_free.pop_front();
    } else if (m_context) {
        buffer.reset(m_context->CreateBuffer(std::uint32_t(m_usage), QelMemoryDynamic, m_size));
    }
    if (!buffer || !buffer->IsValid())
        return nullptr;
    m_inUse.push_back(buffer);
    return buffer.get();
}

void CVxBufferRecycler::Recycle()
{
    for (CVxRefPtr<CQelBuffer>& buffer : m_inUse)
        m_free.push_back(std::move(buffer));
    m_inUse.clear();
}

void CVxBufferRecycler::Trim()
{
    const std::size_t total = m_free.size() + m_inUse.size();
    const std::size_t count = std::size_t(std::max(m_count, 0));
    if (total <= count)
        return;
    // Buffers in use are never dropped. With a count of 4, 3 free and 6 in use, the excess is 5
    // but only 3 go.
    const std::size_t drop = std::min(m_free.size(), total - count);
    m_free.erase(m_free.end() - std::ptrdiff_t(drop), m_free.end());
}
