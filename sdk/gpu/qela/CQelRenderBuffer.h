/*
 * Describes a render target attachment whose properties are set once by a back end's subclass and
 * then only read. IsValid stays pure here, so the class cannot be instantiated itself.
 */
#pragma once

#include "CQelResource.h"
#include "SQelSize.h"

#include <cstdint>

enum EQelRenderBufferKind : std::int32_t { QelRenderBufferColor = 0, QelRenderBufferDepthStencil = 1 };

// A render target attachment that is never sampled.
class CQelRenderBuffer : public CQelResource {
public:
    std::int32_t GetResourceType() const override { return QelResourceRenderBuffer; }

    std::int32_t GetKind() const { return m_kind; }
    std::int32_t GetFormat() const { return m_format; }
    SQelSize GetSize() const { return m_size; }
    std::int32_t GetSampleCount() const { return m_sampleCount; }
    std::uint32_t GetFlags() const { return m_flags; }
    bool HasDepth() const;
    bool HasStencil() const;

protected:
    CQelRenderBuffer(CQelContext* context, std::int32_t kind, std::int32_t format, SQelSize size,
        std::int32_t sampleCount, std::uint32_t flags);

private:
    std::int32_t m_kind;
    std::int32_t m_format;
    SQelSize m_size;
    // The count that the context's validation answered, which may differ from the one requested.
    std::int32_t m_sampleCount;
    std::uint32_t m_flags;
};
