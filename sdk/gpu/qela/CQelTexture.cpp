/*
 * Holds a texture's fixed description and passes a fence between threads through one atomic slot.
 * The slot is empty, holds a fence pointer that owns one reference, or holds the marker of a
 * running wait. Whichever thread swaps a pointer out becomes the one that may wait on it or
 * release it.
 */
#include "CQelTexture.h"

#include "CQelContext.h"
#include "CQelSyncObject.h"
#include "CVxMessageLogger.h"
#include "QelTextureFormat.h"

namespace {

CQelSyncObject* syncObjectIn(std::uintptr_t slot)
{
    return reinterpret_cast<CQelSyncObject*>(slot);
}

} // namespace

CQelTexture::CQelTexture(
    CQelContext* context, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage)
    : CQelResource(context)
    , m_format(format)
    , m_size(size)
    , m_sampleCount(context ? context->ValidateSampleCount(sampleCount) : sampleCount)
    , m_usage(usage)
    , m_bytesPerPixel(std::uint8_t(QelTextureFormatBytesPerPixel(format)))
{
}

CQelTexture::~CQelTexture()
{
    // Takes the fence out and drops its reference without waiting for it.
    const std::uintptr_t slot = m_syncSlot.exchange(kEmpty, std::memory_order_acq_rel);
    if (slot == kWaiting)
        CVxMessageLogger().error("Destruct CQelTexture while someone is waiting on the sync object!");
    else if (slot != kEmpty)
        syncObjectIn(slot)->release();
}

bool QelRegionFitsLevel(const CQelTexture* texture, std::uint32_t x, std::uint32_t y, std::uint32_t width,
    std::uint32_t height, std::uint32_t level)
{
    // Measured against the level's own size, in 64 bits: x = 0xFFFFFFFF with width 1 would wrap to
    // 0 in 32 bits and pass.
    const SQelSize size = QelMipLevelSize(level, texture->GetSize());
    return std::int64_t(x) + width <= size.width && std::int64_t(y) + height <= size.height;
}

bool CQelTexture::HasFaceAndLevel(std::uint32_t face, std::uint32_t level) const
{
    // Face 0 exists on every texture; on a cube map 5 is the last face and 6 is refused.
    if (face != 0 && (!HasUsage(QelTextureCubeMap) || face >= 6))
        return false;
    return level == 0 || HasUsage(QelTextureMipmapped);
}

void CQelTexture::AttachSyncObject(CQelSyncObject* sync)
{
    if (!sync && GetContext())
        sync = GetContext()->CreateSyncObject();
    if (!sync)
        return;
    // Only an empty slot accepts the fence. The call consumes the caller's reference either way:
    // the slot keeps it on success, and a refusal releases it.
    std::uintptr_t expected = kEmpty;
    if (m_syncSlot.compare_exchange_strong(expected, reinterpret_cast<std::uintptr_t>(sync), std::memory_order_acq_rel))
        return;
    CVxMessageLogger().error(
        "You can't attach a sync object to a texture while a sync object has already been attached to it!");
    sync->release();
}

bool CQelTexture::WaitSyncObject(std::int64_t timeout)
{
    // Claims the fence and marks the wait in one step, so a second waiter sees kWaiting and is
    // turned away.
    const std::uintptr_t slot = m_syncSlot.exchange(kWaiting, std::memory_order_acq_rel);
    if (slot == kEmpty) {
        // Nothing was attached, so the marker just written is taken back.
        m_syncSlot.store(kEmpty, std::memory_order_release);
        return true;
    }
    if (slot == kWaiting) {
        CVxMessageLogger().error("Wait on a sync object while someone is waiting on it!");
        return false;
    }
    CQelSyncObject* sync = syncObjectIn(slot);
    if (!sync->Wait(timeout)) {
        // The same pointer goes back with its reference, so a later call can wait again.
        m_syncSlot.store(slot, std::memory_order_release);
        return false;
    }
    m_syncSlot.store(kEmpty, std::memory_order_release);
    sync->release();
    return true;
}

void CQelTexture::DetachSyncObject()
{
    // Drops the fence without waiting, unlike DisposeSyncObject.
    const std::uintptr_t slot = m_syncSlot.exchange(kEmpty, std::memory_order_acq_rel);
    if (slot == kWaiting)
        CVxMessageLogger().error("Detach sync object from a texture while someone is waiting on it!");
    else if (slot != kEmpty)
        syncObjectIn(slot)->release();
}

void CQelTexture::DisposeSyncObject()
{
    const std::uintptr_t slot = m_syncSlot.exchange(kEmpty, std::memory_order_acq_rel);
    if (slot == kWaiting) {
        CVxMessageLogger().error("Dispose a sync object while someone is waiting on it!");
        return;
    }
    if (slot == kEmpty)
        return;
    // The slot is already empty here; the local reference keeps the fence alive through the wait.
    syncObjectIn(slot)->Wait(-1);
    syncObjectIn(slot)->release();
}
