#include "SQelResourceBinding.h"

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CQelTexture.h"

SQelResourceBinding SQelResourceBinding::UniformBuffer(
    std::int32_t binding, std::uint32_t stages, CQelBuffer* buffer, std::int32_t offset, std::int32_t size)
{
    SQelResourceBinding entry { binding, stages, QelBindingUniformBuffer, buffer };
    entry.offset = offset;
    entry.size = size;
    return entry;
}

SQelResourceBinding SQelResourceBinding::SampledTexture(
    std::int32_t binding, std::uint32_t stages, CQelTexture* texture, CQelSampler* sampler)
{
    SQelResourceBinding entry { binding, stages, QelBindingSampledTexture, texture };
    entry.sampler = sampler;
    return entry;
}

SQelResourceBinding SQelResourceBinding::StorageImage(
    std::int32_t kind, std::int32_t binding, std::uint32_t stages, CQelTexture* texture, std::int32_t level)
{
    SQelResourceBinding entry { binding, stages, kind, texture };
    entry.level = level;
    return entry;
}

SQelResourceBinding SQelResourceBinding::StorageBuffer(
    std::int32_t kind, std::int32_t binding, std::uint32_t stages, CQelBuffer* buffer)
{
    return { binding, stages, kind, buffer };
}
