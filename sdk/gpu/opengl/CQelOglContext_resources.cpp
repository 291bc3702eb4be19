// The factories of the GL resources. Each hands its object over even when its creation failed:
// callers test IsValid.
#include "CQelOglBuffer.h"
#include "CQelOglCommandBuffer_p.h"
#include "CQelOglComputePipelineState.h"
#include "CQelOglContext.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelOglRenderBuffer.h"
#include "CQelOglSampler.h"
#include "CQelOglShaderResourceBindings.h"
#include "CQelOglTexture.h"

CQelTexture* CQelOglContext::CreateTexture(
    std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage)
{
    auto* texture = new CQelOglTexture(this, format, size, sampleCount, usage);
    texture->Create();
    return texture;
}

CQelTexture* CQelOglContext::CreateTextureFromNative(
    const SQelNativeTexture& native, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage)
{
    auto* texture = new CQelOglTexture(this, format, size, sampleCount, usage);
    texture->Wrap(native);
    return texture;
}

CQelRenderBuffer* CQelOglContext::CreateRenderBuffer(
    std::int32_t kind, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t flags)
{
    auto* renderBuffer = new CQelOglRenderBuffer(this, kind, format, size, sampleCount, flags);
    renderBuffer->Create();
    return renderBuffer;
}

CQelBuffer* CQelOglContext::CreateBuffer(std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size)
{
    auto* buffer = new CQelOglBuffer(this, usage, memoryUsage, size);
    buffer->Create();
    return buffer;
}

CQelGraphicsPipelineState* CQelOglContext::CreateGraphicsPipelineState(const SQelGraphicsPipelineDesc* desc)
{
    if (!desc)
        return nullptr;
    auto* pipeline = new CQelOglGraphicsPipelineState(this, *desc);
    pipeline->Create();
    return pipeline;
}

CQelComputePipelineState* CQelOglContext::CreateComputePipelineState(const SQelComputePipelineDesc* desc)
{
    if (!desc)
        return nullptr;
    auto* pipeline = new CQelOglComputePipelineState(this, *desc);
    pipeline->Create();
    return pipeline;
}

CQelShaderResourceBindings* CQelOglContext::CreateShaderResourceBindings(
    const SQelResourceBinding* first, const SQelResourceBinding* end)
{
    return CQelOglShaderResourceBindings::Create(this, first, end);
}

CQelSampler* CQelOglContext::CreateSampler(const SQelSamplerKey& key)
{
    return new CQelOglSampler(this, key);
}

CQelCommandBuffer* CQelOglContext::DoCreateCommandBuffer()
{
    return new CQelOglCommandBuffer(this);
}
