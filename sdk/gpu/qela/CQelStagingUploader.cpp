/*
 * Carries host bytes towards GPU buffers in pooled staging blocks. Uploads copy into a block and
 * become pending at once, while mapped ranges become pending only when unmapped. The back end
 * reads the pending list, and RecyclePending then returns its blocks to the pool. Each entry
 * retains its buffer until it is recycled or abandoned.
 */
#include "CQelStagingUploader_p.h"

#include "CVxMessageLogger.h"
#include "QelRetain.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint32_t kBlockGranularity = 128;

} // namespace

// A failed allocation leaves size 0 and null memory, which callers test through Memory().
CQelStagingBlock::CQelStagingBlock(std::uint32_t size)
    : m_memory(std::malloc(size))
    , m_size(m_memory ? size : 0)
{
}

CQelStagingBlock::CQelStagingBlock(CQelStagingBlock&& other) noexcept
    : m_memory(std::exchange(other.m_memory, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

CQelStagingBlock& CQelStagingBlock::operator=(CQelStagingBlock&& other) noexcept
{
    // Swapping hands the old memory to the other block, whose destructor frees it.
    std::swap(m_memory, other.m_memory);
    std::swap(m_size, other.m_size);
    return *this;
}

CQelStagingBlock::~CQelStagingBlock()
{
    std::free(m_memory);
}

CQelStagingUploader::~CQelStagingUploader()
{
    Abandon();
}

void CQelStagingUploader::Abandon()
{
    if (!m_mapped.empty())
        CVxMessageLogger().warning("Some buffer is still mapped!");
    if (!m_pending.empty())
        CVxMessageLogger().warning("%d Buffer upload operations are still pending!", int(m_pending.size()));
    // The lists end up empty, so a second call warns of nothing. Pooled blocks stay until
    // FreePooledBlocks or destruction.
    m_mapped.clear();
    m_pending.clear();
}

CQelStagingBlock CQelStagingUploader::AcquireBlock(std::uint32_t size)
{
    // With 128, 256 and 512 pooled, a request for 200 takes the 256 block.
    const auto fit = m_free.lower_bound(size);
    if (fit != m_free.end()) {
        CQelStagingBlock block = std::move(fit->second);
        m_free.erase(fit);
        return block;
    }
    // The largest pooled block is too small for this request; drop it rather than grow the pool.
    if (!m_free.empty())
        m_free.erase(std::prev(m_free.end()));
    // Rounds up in 64 bits so that sizes near the 32-bit limit cannot wrap: 130 becomes 257 / 128
    // = 2 granules, or 256 bytes.
    const std::uint64_t rounded = (std::uint64_t(size) + kBlockGranularity - 1) / kBlockGranularity * kBlockGranularity;
    if (rounded > 0xFFFFFFFFu)
        return {};
    return CQelStagingBlock(std::uint32_t(rounded));
}

CQelStagingBlock CQelStagingUploader::BlockForRange(
    const CQelBuffer* buffer, std::int32_t offset, std::int32_t size, const char* refusal)
{
    if (!buffer || size <= 0)
        return {};
    // The sum is taken in 64 bits, since offset plus size can exceed the 32-bit range.
    if (offset < 0 || std::int64_t(offset) + size > buffer->GetSize()) {
        CVxMessageLogger().error("%s", refusal);
        return {};
    }
    return AcquireBlock(std::uint32_t(size));
}

bool CQelStagingUploader::UploadBufferData(CQelBuffer* buffer, std::int32_t offset, const void* data, std::int32_t size)
{
    if (!data)
        return false;
    CQelStagingBlock block = BlockForRange(buffer, offset, size, "Upload buffer data out of range!");
    if (!block.Memory())
        return false;
    // The bytes are copied here, so the caller may reuse its data on return.
    std::memcpy(block.Memory(), data, std::size_t(size));
    m_pending.push_back({ QelRetain(buffer), offset, std::move(block), size });
    return true;
}

void* CQelStagingUploader::MapBuffer(CQelBuffer* buffer, std::int32_t offset, std::int32_t size)
{
    CQelStagingBlock block = BlockForRange(buffer, offset, size, "Mapping buffer data out of range!");
    void* memory = block.Memory();
    if (!memory)
        return nullptr;
    // Moving the block keeps its heap address, so the pointer handed out still identifies this
    // entry in UnmapBuffer.
    m_mapped.push_back({ QelRetain(buffer), offset, std::move(block), size });
    return memory;
}

void CQelStagingUploader::UnmapBuffer(void* pointer)
{
    if (!pointer)
        return;
    const auto mapped = std::find_if(m_mapped.begin(), m_mapped.end(),
        [pointer](const SQelUploadEntry& entry) { return entry.block.Memory() == pointer; });
    if (mapped == m_mapped.end()) {
        CVxMessageLogger().warning("Unmap buffer failed cause mappedBufferDataPtr can't be found.");
        return;
    }
    // Uploads therefore queue in the order of unmapping, not of mapping.
    m_pending.push_back(std::move(*mapped));
    m_mapped.erase(mapped);
}

void CQelStagingUploader::RecyclePending()
{
    for (SQelUploadEntry& entry : m_pending) {
        // The key is the block's capacity, not the upload's length: a 130-byte upload in a
        // 256-byte block goes back under 256.
        const std::uint64_t size = entry.block.Size();
        m_free.emplace(size, std::move(entry.block));
    }
    m_pending.clear();
}

void CQelStagingUploader::FreePooledBlocks()
{
    m_free.clear();
}
