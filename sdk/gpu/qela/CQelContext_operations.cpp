// The checking layer's operations on a context's objects: samplers, sample counts, command buffers,
// pixel transfers, staged buffer writes and the caches.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelSamplerCache_p.h"
#include "CQelStagingUploader_p.h"
#include "CQelTexture.h"
#include "CVxMessageLogger.h"
#include "QelTextureFormat.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t kScratchGranularity = 4096;
constexpr std::size_t kScratchAlignment = 64;

} // namespace

CQelCommandBuffer* CQelContext::CreateCommandBuffer()
{
    CQelCommandBuffer* commandBuffer = DoCreateCommandBuffer();
    if (IsUsable(commandBuffer))
        commandBuffer->BeginRecording(0);
    return commandBuffer;
}

CQelSampler* CQelContext::GetSampler(std::uint32_t slot, std::int32_t filter, std::int32_t secondFilter,
    std::int32_t mipFilter, std::int32_t wrapS, std::int32_t wrapT, std::int32_t wrapR, std::int32_t compare)
{
    if (slot >= CQelSamplerCache::kSlotCount) {
        CVxMessageLogger().error("Sampler slot index out of range!");
        slot = 0;
    }
    const SQelSamplerKey key { filter, secondFilter, mipFilter, wrapS, wrapT, wrapR, compare };
    if (CQelSampler* cached = m_samplerCache->Find(slot, key))
        return cached;
    CQelSampler* sampler = CreateSampler(key);
    if (sampler)
        m_samplerCache->Insert(slot, key, sampler);
    return sampler;
}

void CQelContext::ClearSamplerCaches()
{
    m_samplerCache->Clear();
}

std::int32_t CQelContext::ValidateSampleCount(std::int32_t requested)
{
    std::call_once(m_sampleCountsOnce, [this] { GetSupportedSampleCounts(m_supportedSampleCounts); });
    if (requested <= 0)
        return 1;
    if (std::find(m_supportedSampleCounts.begin(), m_supportedSampleCounts.end(), requested)
        != m_supportedSampleCounts.end())
        return requested;
    CVxMessageLogger().warning("Attempted to use unsupported sample count %d", requested);
    return 1;
}

bool CQelContext::CanTransfer(const CQelTexture* texture, const void* data, std::uint32_t width, std::uint32_t height,
    std::uint32_t face, std::uint32_t level)
{
    return data && width != 0 && height != 0 && IsUsable(texture) && texture->HasFaceAndLevel(face, level);
}

bool CQelContext::UploadTextureImage(CQelTexture* texture, const void* data, std::int32_t stride, std::uint32_t x,
    std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
{
    if (!CanTransfer(texture, data, width, height, face, level))
        return false;
    if (texture->GetContext() != this) {
        CVxMessageLogger().error("It's not allowed to upload image data to texture comes from other thread!");
        return false;
    }
    if (!QelRegionFitsLevel(texture, x, y, width, height, level))
        return false;
    return DoUploadTextureImage(texture, data, stride, x, y, width, height, face, level);
}

bool CQelContext::DownloadTextureImage(CQelTexture* texture, void* destination, std::int32_t stride, std::uint32_t x,
    std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
{
    if (!CanTransfer(texture, destination, width, height, face, level)
        || !QelRegionFitsLevel(texture, x, y, width, height, level))
        return false;
    return DoDownloadTextureImage(texture, destination, stride, x, y, width, height, face, level);
}

void* CQelContext::MapBuffer(CQelBuffer* buffer, std::int32_t offset, std::int32_t size)
{
    return m_uploader->MapBuffer(buffer, offset, size);
}

void CQelContext::UnmapBuffer(void* pointer)
{
    m_uploader->UnmapBuffer(pointer);
}

void CQelContext::FlushPendingUploads()
{
    DoFlushPendingUploads();
    m_uploader->RecyclePending();
}

void CQelContext::ReleaseCachedObjects()
{
    if (m_externalGL)
        return;
    ClearSamplerCaches();
    m_uploader->FreePooledBlocks();
    FreeScratchMemory();
    DoReleaseCachedObjects();
}

bool CQelContext::BeginExternalGL()
{
    if (m_externalGL || !DoBeginExternalGL())
        return false;
    m_externalGL = true;
    return true;
}

void CQelContext::EndExternalGL()
{
    if (!m_externalGL)
        return;
    DoEndExternalGL();
    m_externalGL = false;
}

void* CQelContext::AcquireScratchMemory(std::size_t size)
{
    if (size <= m_scratchSize)
        return m_scratch;
    const std::size_t rounded = (size + kScratchGranularity - 1) / kScratchGranularity * kScratchGranularity;
    void* grown = std::aligned_alloc(kScratchAlignment, rounded);
    if (!grown)
        return nullptr;
    FreeScratchMemory();
    m_scratch = grown;
    m_scratchSize = rounded;
    return m_scratch;
}

void CQelContext::FreeScratchMemory()
{
    std::free(m_scratch);
    m_scratch = nullptr;
    m_scratchSize = 0;
}
