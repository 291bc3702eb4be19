/*
 * Fixes an attachment's description at construction and answers aspect queries from kind and
 * format together, so a color buffer reports neither depth nor stencil. Without a context the
 * requested sample count is kept unvalidated.
 */
#include "CQelRenderBuffer.h"

#include "CQelContext.h"
#include "QelTextureFormat.h"

CQelRenderBuffer::CQelRenderBuffer(CQelContext* context, std::int32_t kind, std::int32_t format, SQelSize size,
    std::int32_t sampleCount, std::uint32_t flags)
    : CQelResource(context)
    , m_kind(kind)
    , m_format(format)
    , m_size(size)
    , m_sampleCount(context ? context->ValidateSampleCount(sampleCount) : sampleCount)
    , m_flags(flags)
{
}

bool CQelRenderBuffer::HasDepth() const
{
    return m_kind == QelRenderBufferDepthStencil && QelFormatHasDepth(m_format);
}

bool CQelRenderBuffer::HasStencil() const
{
    return m_kind == QelRenderBufferDepthStencil && QelFormatHasStencil(m_format);
}
