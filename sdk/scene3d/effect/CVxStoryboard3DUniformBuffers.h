#pragma once

#include "CQelBuffer.h"
#include "CVxBufferRecycler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The uniform buffers of the 3D storyboard's frames: blocks served from pools of sizes rounded up
// to 128 bytes, and the bone windows of the models, sub-allocated from a ring of buffers of twice
// the window size at the context's offset alignment. Both are handed back at the end of each
// frame. Only on the rendering thread whose QELA context was current at construction.
class CVxStoryboard3DUniformBuffers {
public:
    static constexpr std::int32_t kPoolGranularity = 128;
    static constexpr std::int32_t kBoneBlockSize = 16384;

    // A buffer for one block of the size, reusable after EndFrame; null when none can be made.
    CQelBuffer* AcquireBlock(std::int32_t size);
    // A window of the ring for size bytes: the buffer, and the offset at which the window starts.
    CQelBuffer* AllocateBoneWindow(std::int32_t size, std::int32_t* offset);
    // Every block and window of the frame becomes free again.
    void EndFrame();
    // Drops the pools and the ring's buffers.
    void Release();

    std::size_t ringBufferCount() const { return m_ring.size(); }
    // Blocks handed out since the last EndFrame, and blocks the pools hold in all.
    std::size_t blocksInUse() const;
    std::size_t pooledBlockCount() const;

private:
    std::map<std::int32_t, std::unique_ptr<CVxBufferRecycler>> m_pools; // by rounded size
    std::vector<CVxRefPtr<CQelBuffer>> m_ring;
    std::size_t m_ringPosition = 0;
    std::int32_t m_writeOffset = 0;
};
