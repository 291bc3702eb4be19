/*
 * Hands out uniform memory for one frame at a time. Blocks come from a recycler per rounded size,
 * made on first use; bone windows are cut one after another from the ring's current buffer, moving
 * to the next when it is full. EndFrame rewinds both without freeing, so later frames reuse the
 * buffers, and pointers and offsets handed out before it must not be used after it.
 */
#include "CVxStoryboard3DUniformBuffers.h"

#include "CQelContext.h"

namespace {

std::int32_t uniformBuffersRoundUp(std::int32_t size, std::int32_t multiple)
{
    // Rounds up to a whole multiple: 130 with 128 gives 256, and 128 stays 128. A multiple of 0 or
    // less leaves the size as it is.
    return multiple > 0 ? (size + multiple - 1) / multiple * multiple : size;
}

} // namespace

CQelBuffer* CVxStoryboard3DUniformBuffers::AcquireBlock(std::int32_t size)
{
    if (size <= 0)
        return nullptr;
    const std::int32_t rounded = uniformBuffersRoundUp(size, kPoolGranularity);
    std::unique_ptr<CVxBufferRecycler>& pool = m_pools[rounded];
    if (!pool)
        pool = std::make_unique<CVxBufferRecycler>(rounded, QelBufferUniform, 0);
    return pool->Acquire();
}

CQelBuffer* CVxStoryboard3DUniformBuffers::AllocateBoneWindow(std::int32_t size, std::int32_t* offset)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || size <= 0 || size > kBoneBlockSize)
        return nullptr;
    const std::int32_t aligned = uniformBuffersRoundUp(size, context->GetUniformBufferOffsetAlignment());
    // The aligned size is what advances the offset, so the next window starts aligned too. At an
    // alignment of 256, a window of 1000 bytes takes 1024 and the next begins there.
    if (!m_ring.empty() && m_writeOffset + aligned <= kBoneBlockSize) {
        *offset = m_writeOffset;
        m_writeOffset += aligned;
        return m_ring[m_ringPosition].get();
    }
    if (!m_ring.empty())
        ++m_ringPosition;
    // No buffer is left at this position, either because the ring is empty or because all are full
    // this frame.
    if (m_ringPosition == m_ring.size()) {
        // Twice the window, so that a whole window follows every offset the ring hands out.
        CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(QelBufferUniform, QelMemoryDynamic, 2 * kBoneBlockSize));
        if (!buffer || !buffer->IsValid()) {
            // Steps back to the last real buffer, so the position stays valid for the next call,
            // which tries again.
            m_ringPosition = m_ring.empty() ? 0 : m_ringPosition - 1;
            return nullptr;
        }
        m_ring.push_back(buffer);
    }
    m_writeOffset = aligned;
    *offset = 0;
    return m_ring[m_ringPosition].get();
}

void CVxStoryboard3DUniformBuffers::EndFrame()
{
    for (auto& pool : m_pools)
        pool.second->Recycle();
    m_ringPosition = 0;
    m_writeOffset = 0;
}

void CVxStoryboard3DUniformBuffers::Release()
{
    m_pools.clear();
    m_ring.clear();
    m_ringPosition = 0;
    m_writeOffset = 0;
}

std::size_t CVxStoryboard3DUniformBuffers::blocksInUse() const
{
    std::size_t count = 0;
    for (const auto& pool : m_pools)
        count += pool.second->InUseCount();
    return count;
}

std::size_t CVxStoryboard3DUniformBuffers::pooledBlockCount() const
{
    std::size_t count = 0;
    for (const auto& pool : m_pools)
        count += pool.second->InUseCount() + pool.second->FreeCount();
    return count;
}
