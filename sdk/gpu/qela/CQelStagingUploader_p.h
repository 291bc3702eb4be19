#pragma once

#include "CQelBuffer.h"

#include <cstdint>
#include <map>
#include <vector>

// A block of host memory from the C allocator; its size is a multiple of 128 bytes.
class CQelStagingBlock {
public:
    CQelStagingBlock() = default;
    explicit CQelStagingBlock(std::uint32_t size);
    CQelStagingBlock(CQelStagingBlock&& other) noexcept;
    CQelStagingBlock& operator=(CQelStagingBlock&& other) noexcept;
    ~CQelStagingBlock();

    void* Memory() const { return m_memory; }
    std::uint32_t Size() const { return m_size; }

private:
    void* m_memory = nullptr;
    std::uint32_t m_size = 0;
};

// One range of host bytes on its way to a buffer.
struct SQelUploadEntry {
    CVxRefPtr<CQelBuffer> buffer;
    std::int32_t offset = 0;
    CQelStagingBlock block;
    std::int32_t size = 0;
};

// Host memory on the way to the GPU buffers of one context, on the context's thread. Blocks are
// pooled by size so that per-frame uploads allocate nothing once the pool is warm; a miss replaces
// the largest pooled block rather than adding another.
class CQelStagingUploader {
public:
    CQelStagingUploader() = default;
    ~CQelStagingUploader();
    CQelStagingUploader(const CQelStagingUploader&) = delete;
    CQelStagingUploader& operator=(const CQelStagingUploader&) = delete;

    // The smallest pooled block of at least `size` bytes, else a new one; an empty block when the
    // allocation fails.
    CQelStagingBlock AcquireBlock(std::uint32_t size);
    bool UploadBufferData(CQelBuffer* buffer, std::int32_t offset, const void* data, std::int32_t size);
    void* MapBuffer(CQelBuffer* buffer, std::int32_t offset, std::int32_t size);
    void UnmapBuffer(void* pointer);
    // Returns the blocks of every pending upload to the pool and forgets the uploads.
    void RecyclePending();
    void FreePooledBlocks();
    // Warns of mapped and pending uploads and drops them with their buffer references. Back ends
    // call it while they can still destroy buffers; the destructor calls it again.
    void Abandon();

    // Read by the back end's flush, in order.
    const std::vector<SQelUploadEntry>& PendingUploads() const { return m_pending; }
    int PooledBlockCount() const { return int(m_free.size()); }

private:
    // The staging block for a range of the buffer, or an empty block; `refusal` is logged for a
    // range outside the buffer.
    CQelStagingBlock BlockForRange(
        const CQelBuffer* buffer, std::int32_t offset, std::int32_t size, const char* refusal);

    std::multimap<std::uint64_t, CQelStagingBlock> m_free;
    std::vector<SQelUploadEntry> m_pending;
    std::vector<SQelUploadEntry> m_mapped;
};
