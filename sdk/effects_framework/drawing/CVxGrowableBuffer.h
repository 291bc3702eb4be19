#pragma once

#include "CQelBuffer.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>

// A buffer of the current QELA context that effects keep across frames and grow by a fixed step,
// so that a slowly growing need does not make a new buffer every frame. Lives on the rendering
// thread of its context.
class CVxGrowableBuffer {
public:
    CVxGrowableBuffer(std::int32_t usage, std::int32_t memoryUsage, std::int32_t growthStep);

    // Makes the buffer hold at least size bytes (exactly size when exact); false, and no buffer,
    // when the context could not make one.
    bool Reserve(std::uint32_t size, bool exact);
    void Release();

    CQelBuffer* Get() const { return m_buffer.get(); }

private:
    std::int32_t m_usage;
    std::int32_t m_memoryUsage;
    std::int32_t m_growthStep;
    CVxRefPtr<CQelBuffer> m_buffer;
};
