#pragma once

#include "CQelBuffer.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <deque>

class CQelContext;

// Dynamic buffers of one size handed out one per use and taken back together once the work that
// used them is committed, so that every draw of a command buffer sees its own data. The buffer
// used longest ago is handed out first. Lives on the rendering thread of the context current at
// construction.
class CVxBufferRecycler {
public:
    CVxBufferRecycler(std::int32_t size, std::int32_t usage, std::int32_t count);
    ~CVxBufferRecycler();
    CVxBufferRecycler(const CVxBufferRecycler&) = delete;
    CVxBufferRecycler& operator=(const CVxBufferRecycler&) = delete;

    // A buffer for one use; the recycler keeps the reference. Null when none could be made.
    CQelBuffer* Acquire();
    // Every buffer handed out since the last call becomes free again.
    void Recycle();
    // Drops free buffers beyond the count the recycler was made for.
    void Trim();

    std::size_t FreeCount() const { return m_free.size(); }
    std::size_t InUseCount() const { return m_inUse.size(); }

private:
    CQelContext* m_context;
    std::int32_t m_size;
    std::int32_t m_usage;
    std::int32_t m_count;
    std::deque<CVxRefPtr<CQelBuffer>> m_free;
    std::deque<CVxRefPtr<CQelBuffer>> m_inUse;
};
