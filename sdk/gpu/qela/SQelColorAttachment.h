#pragma once

#include "CQelRenderBuffer.h"
#include "CQelTexture.h"
#include "SQelSize.h"

#include <cstdint>
#include <memory>

// The single-sample texture that a multisampled attachment is resolved into at the end of a pass;
// a width or height of 0 reaches the edge.
struct SQelResolveTarget {
    CVxRefPtr<CQelTexture> texture;
    std::uint16_t face = 0;
    std::uint16_t level = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// One colour attachment of a render target: a texture level and face, or else a render buffer.
// A plain value that holds references to what it names; copies copy the resolve record.
struct SQelColorAttachment {
    SQelColorAttachment() = default;
    explicit SQelColorAttachment(CQelTexture* texture);
    explicit SQelColorAttachment(CQelRenderBuffer* renderBuffer);
    SQelColorAttachment(const SQelColorAttachment& other);
    SQelColorAttachment& operator=(const SQelColorAttachment& other);
    SQelColorAttachment(SQelColorAttachment&&) noexcept = default;
    SQelColorAttachment& operator=(SQelColorAttachment&&) noexcept = default;

    void SetResolveTexture(CQelTexture* texture);
    void SetResolveRegion(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);
    void SetResolveFace(std::uint16_t face);
    void SetResolveLevel(std::uint16_t level);
    CQelTexture* GetResolveTexture() const { return resolve ? resolve->texture.get() : nullptr; }
    std::uint16_t GetResolveFace() const { return resolve ? resolve->face : 0; }
    std::uint16_t GetResolveLevel() const { return resolve ? resolve->level : 0; }
    void GetResolveRegion(std::uint32_t* x, std::uint32_t* y, std::uint32_t* width, std::uint32_t* height) const;

    // The attachment's own size: its texture's at its level, else its render buffer's, else 0 x 0.
    SQelSize GetSize() const;
    // The region the resolve copies; 0 x 0 without a resolve record or when it does not fit.
    SQelSize GetResolveRegionSize() const;
    // Rows between the bottoms of the attachment and of a taller resolve texture, which bottom-up
    // back ends must skip.
    std::int32_t GetResolveRowOffset() const;

    CVxRefPtr<CQelTexture> texture;
    CVxRefPtr<CQelRenderBuffer> renderBuffer;
    std::uint8_t face = 0;
    std::uint16_t level = 0;
    std::uint8_t samples = 1;
    std::unique_ptr<SQelResolveTarget> resolve;

private:
    SQelResolveTarget& Resolve();
};
