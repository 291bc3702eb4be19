// The factories and transfers of the GL resources. The resource classes are not built yet: every
// factory answers null, which callers already handle as a creation failure, and no transfer or
// staged upload reaches the GPU.
#include "CQelOglContext.h"

CQelTexture* CQelOglContext::CreateTexture(std::int32_t, SQelSize, std::int32_t, std::uint32_t)
{
    return nullptr;
}

CQelTexture* CQelOglContext::CreateTextureFromNative(
    const SQelNativeTexture&, std::int32_t, SQelSize, std::int32_t, std::uint32_t)
{
    return nullptr;
}

CQelRenderBuffer* CQelOglContext::CreateRenderBuffer(std::int32_t, std::int32_t, SQelSize, std::int32_t, std::uint32_t)
{
    return nullptr;
}

CQelBuffer* CQelOglContext::CreateBuffer(std::uint32_t, std::int32_t, std::int32_t)
{
    return nullptr;
}

CQelGraphicsPipelineState* CQelOglContext::CreateGraphicsPipelineState(const SQelGraphicsPipelineDesc*)
{
    return nullptr;
}

CQelComputePipelineState* CQelOglContext::CreateComputePipelineState(const SQelComputePipelineDesc*)
{
    return nullptr;
}

CQelShaderResourceBindings* CQelOglContext::CreateShaderResourceBindings(
    const SQelResourceBinding*, const SQelResourceBinding*)
{
    return nullptr;
}

CQelSampler* CQelOglContext::CreateSampler(const SQelSamplerKey&)
{
    return nullptr;
}

CQelCommandBuffer* CQelOglContext::DoCreateCommandBuffer()
{
    return nullptr;
}

void CQelOglContext::DoFlushPendingUploads() { }

bool CQelOglContext::DoUploadTextureImage(CQelTexture*, const void*, std::int32_t, std::uint32_t, std::uint32_t,
    std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t)
{
    return false;
}

bool CQelOglContext::DoDownloadTextureImage(CQelTexture*, void*, std::int32_t, std::uint32_t, std::uint32_t,
    std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t)
{
    return false;
}
