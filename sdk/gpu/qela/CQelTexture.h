#pragma once

#include "CQelResource.h"
#include "SQelSize.h"

#include <atomic>
#include <cstdint>

class CQelSyncObject;

enum EQelTextureUsage : std::uint32_t {
    QelTextureRenderTarget = 1,
    QelTextureCubeMap = 2,
    QelTextureExternal = 4,
    QelTextureMipmapped = 8,
    QelTextureImageLoad = 16,
    QelTextureImageStore = 32,
};

// What a back end answers for its texture object.
struct SQelNativeHandle {
    std::uint64_t handle = 0;
    std::uint64_t reserved = 0;
};

// A texture of one context. Rows given to the abstraction count from the top; IsFlipped tells
// whether the back end stores them bottom-up.
//
// The sync slot carries the fence that the producer of the contents attached, so that a consumer
// on another thread can wait before it samples. It is the one member that several threads touch:
// it changes only by atomic exchange, with kWaiting marking a wait in progress, so a producer can
// attach while a consumer waits.
class CQelTexture : public CQelResource {
public:
    std::int32_t GetResourceType() const override { return QelResourceTexture; }
    virtual std::int32_t IsFlipped() const = 0;
    virtual SQelNativeHandle GetNativeHandle() const { return {}; }

    std::int32_t GetFormat() const { return m_format; }
    SQelSize GetSize() const { return m_size; }
    std::int32_t GetSampleCount() const { return m_sampleCount; }
    std::uint32_t GetUsage() const { return m_usage; }
    bool HasUsage(std::uint32_t usage) const { return (m_usage & usage) != 0; }
    std::uint8_t GetBytesPerPixel() const { return m_bytesPerPixel; }

    // Attaches the fence (null: a new one of the texture's context); a second attach is refused.
    void AttachSyncObject(CQelSyncObject* sync);
    // True once the attached fence has signalled (or when there is none); a fence that has not
    // signalled in time stays attached.
    bool WaitSyncObject(std::int64_t timeout);
    void DetachSyncObject();
    // Waits for the attached fence without limit and drops it; the back end's destructor calls it.
    void DisposeSyncObject();
    bool HasSyncObject() const { return m_syncSlot.load(std::memory_order_acquire) != kEmpty; }

    // The face and mip level exist: faces other than 0 need a cube map, levels other than 0 mipmaps.
    bool HasFaceAndLevel(std::uint32_t face, std::uint32_t level) const;

protected:
    CQelTexture(
        CQelContext* context, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage);
    ~CQelTexture() override;

private:
    static constexpr std::uintptr_t kEmpty = 0;
    static constexpr std::uintptr_t kWaiting = 1;

    std::int32_t m_format;
    SQelSize m_size;
    std::int32_t m_sampleCount;
    std::uint32_t m_usage;
    std::uint8_t m_bytesPerPixel;
    std::atomic<std::uintptr_t> m_syncSlot { kEmpty };
};

// The rectangle lies inside the texture's mip level.
bool QelRegionFitsLevel(const CQelTexture* texture, std::uint32_t x, std::uint32_t y, std::uint32_t width,
    std::uint32_t height, std::uint32_t level);
