#include "CQelBuffer.h"

#include "CQelContext.h"
#include "CQelStagingUploader_p.h"

CQelBuffer::CQelBuffer(CQelContext* context, std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size)
    : CQelResource(context)
    , m_usage(usage)
    , m_memoryUsage(memoryUsage)
    , m_size(size)
{
}

bool CQelBuffer::UploadData(std::int32_t offset, const void* data, std::int32_t size)
{
    if (!IsUsable(this))
        return false;
    return GetContext()->GetStagingUploader().UploadBufferData(this, offset, data, size);
}

SQelBufferMapping::SQelBufferMapping(CQelBuffer* buffer, std::int32_t offset, std::int32_t size)
{
    if (!buffer || !buffer->GetContext())
        return;
    m_data = buffer->GetContext()->MapBuffer(buffer, offset, size);
    if (m_data)
        m_context = buffer->GetContext();
}

SQelBufferMapping::~SQelBufferMapping()
{
    if (m_context)
        m_context->UnmapBuffer(m_data);
}
