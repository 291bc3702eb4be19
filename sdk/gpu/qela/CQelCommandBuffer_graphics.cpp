// The graphics pass: its render target, pipeline, vertex buffers and draws.
#include "CQelBuffer.h"
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelPipelineState.h"
#include "CVxMessageLogger.h"
#include "QelRetain.h"
#include "QelTextureFormat.h"

namespace {

// The sample count the pipeline must have for the target; 0 when the target does not say.
std::int32_t targetSampleCount(const CQelGraphicsRenderTarget* target)
{
    if (target->HasImplicitMultisample() || target->colorAttachments.empty()) {
        if (target->depthStencilBuffer)
            return target->depthStencilBuffer->GetSampleCount();
        return target->depthTexture ? target->depthTexture->GetSampleCount() : 0;
    }
    const SQelColorAttachment& first = target->colorAttachments.front();
    if (first.texture)
        return first.texture->GetSampleCount();
    return first.renderBuffer ? first.renderBuffer->GetSampleCount() : 0;
}

} // namespace

bool CQelCommandBuffer::AcceptsResolveTarget(const SQelColorAttachment& attachment) const
{
    CQelTexture* resolveTexture = attachment.GetResolveTexture();
    if (!IsUsable(resolveTexture))
        return false;
    const SQelSize size = attachment.GetSize();
    if (!size.IsPositive())
        return false;
    const SQelSize resolveSize = QelMipLevelSize(attachment.GetResolveLevel(), resolveTexture->GetSize());
    // Bottom-up back ends align the bottoms of the two, which only works into a large enough texture.
    if (!GetContext()->IsFeatureSupported(QelFeatureDesktopGL)
        && (resolveSize.width < size.width || resolveSize.height < size.height)) {
        CVxMessageLogger().error("Resolve texture is smaller than color attachment!");
        return false;
    }
    return attachment.GetResolveRegionSize().IsPositive() && resolveTexture->GetSampleCount() == 1;
}

bool CQelCommandBuffer::AcceptsColorAttachments(const CQelGraphicsRenderTarget* target, std::int32_t* sampleCount) const
{
    for (const SQelColorAttachment& attachment : target->colorAttachments) {
        std::int32_t samples = 0;
        if (attachment.texture) {
            if (!IsUsable(attachment.texture.get()))
                return false;
            if (attachment.texture->GetContext() != GetContext()) {
                CVxMessageLogger().error("You can't use a texture comes from other thread as color attachment!");
                return false;
            }
            if (!target->HasImplicitMultisample())
                samples = attachment.texture->GetSampleCount();
        } else {
            if (!IsUsable(attachment.renderBuffer.get()))
                return false;
            samples = attachment.renderBuffer->GetSampleCount();
        }
        if (samples != 0 && *sampleCount == 0)
            *sampleCount = samples;
        else if (samples != 0 && samples != *sampleCount)
            return false;
        if (attachment.resolve && !AcceptsResolveTarget(attachment))
            return false;
    }
    return true;
}

void CQelCommandBuffer::BeginGraphicsPass(CQelGraphicsRenderTarget* target, std::int32_t argument)
{
    if (!CheckPass(QelNoPass, "BeginGraphicsPass") || !target)
        return;
    std::int32_t sampleCount = 0;
    if (!AcceptsColorAttachments(target, &sampleCount))
        return;
    CQelResource* depth = target->depthStencilBuffer ? static_cast<CQelResource*>(target->depthStencilBuffer.get())
                                                     : target->depthTexture.get();
    if (depth) {
        const std::int32_t depthSamples = target->depthStencilBuffer ? target->depthStencilBuffer->GetSampleCount()
                                                                     : target->depthTexture->GetSampleCount();
        if (!IsUsable(depth) || (sampleCount != 0 && depthSamples != sampleCount))
            return;
    }
    m_usedRenderTargets.push_back(QelRetain(target));
    m_renderTarget = target;
    m_dynamicStencilReference = 0;
    DoBeginGraphicsPass(target, argument);
    m_pass = QelGraphicsPass;
}

void CQelCommandBuffer::EndGraphicsPass()
{
    if (!CheckPass(QelGraphicsPass, "EndGraphicsPass"))
        return;
    DoEndGraphicsPass();
    ClearCurrentState();
    m_pass = QelNoPass;
}

bool CQelCommandBuffer::IsCompatible(
    const CQelGraphicsPipelineState* pipeline, const CQelGraphicsRenderTarget* target) const
{
    const SQelRenderTargetLayout& layout = pipeline->GetTargetLayout();
    if (target->colorAttachments.size() != layout.colorFormats.size() || target->flags != layout.flags)
        return false;
    for (std::size_t i = 0; i < layout.colorFormats.size(); ++i) {
        const SQelColorAttachment& attachment = target->colorAttachments[i];
        if (attachment.texture && attachment.texture->GetFormat() != layout.colorFormats[i])
            return false;
        if (attachment.renderBuffer && attachment.renderBuffer->GetFormat() != layout.colorFormats[i])
            return false;
    }
    const std::int32_t depthFormat = target->GetDepthStencilFormat();
    return depthFormat == -1 || depthFormat == layout.depthStencilFormat;
}

void CQelCommandBuffer::SetGraphicsPipelineState(CQelGraphicsPipelineState* pipeline)
{
    if (!CheckPass(QelGraphicsPass, "SetGraphicsPipelineState") || !IsUsable(pipeline))
        return;
    // A window's default framebuffer has no attachments to compare.
    if (!m_renderTarget->windowSize && !IsCompatible(pipeline, m_renderTarget)) {
        CVxMessageLogger().error("Graphics pipeline is not compatible with graphics pass's render target!");
        return;
    }
    const std::int32_t samples = targetSampleCount(m_renderTarget);
    if (samples != 0 && samples != pipeline->GetSampleCount()) {
        CVxMessageLogger().error("Graphics pipeline's sample count differ from that of the render target!");
        return;
    }
    m_usedResources.Insert(pipeline);
    DoSetGraphicsPipelineState(pipeline);
    m_graphicsPipeline = pipeline;
}

bool CQelCommandBuffer::AcceptsVertexBuffer(const SQelVertexBufferEntry& entry, std::uint32_t index)
{
    if (!IsUsable(entry.buffer))
        return false;
    const std::vector<SQelVertexBinding>& bindings = m_graphicsPipeline->GetVertexLayout().bindings;
    if (index < bindings.size()) {
        const bool constantBuffer = (entry.buffer->GetUsage() & QelBufferConstantVertex) != 0;
        if (bindings[index].stepMode == QelStepConstant && entry.buffer->GetUsage() != QelBufferConstantVertex) {
            CVxMessageLogger().error(
                "You can't bind a nont-constant vertex buffer to a vertex binding with a constant step mode!");
            return false;
        }
        if (bindings[index].stepMode != QelStepConstant && constantBuffer) {
            CVxMessageLogger().error(
                "You can't bind a constant vertex buffer to a vertex binding with a non-constant step mode!");
            return false;
        }
    }
    m_usedResources.Insert(entry.buffer);
    return true;
}

void CQelCommandBuffer::SetVertexBuffers(const SQelVertexBufferEntry* entries, std::uint32_t count,
    CQelBuffer* indexBuffer, std::uint32_t indexOffset, bool indices32Bit)
{
    if (!CheckPass(QelGraphicsPass, "SetVertexBuffers"))
        return;
    if (!m_graphicsPipeline) {
        CVxMessageLogger().error("You must call SetGraphicsPipelineState() before calling SetVertexBuffers()!");
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!entries || !AcceptsVertexBuffer(entries[i], i))
            return;
    }
    if (indexBuffer) {
        if (!IsUsable(indexBuffer))
            return;
        m_usedResources.Insert(indexBuffer);
    }
    DoSetVertexBuffers(entries, count, indexBuffer, indexOffset, indices32Bit);
}

void CQelCommandBuffer::SetViewport(const float* viewport)
{
    if (!CheckPass(QelGraphicsPass, "SetViewport") || !viewport || viewport[2] < 0 || viewport[3] < 0)
        return;
    DoSetViewport(viewport);
}

void CQelCommandBuffer::SetScissor(const std::int32_t* rectangle)
{
    if (!CheckPass(QelGraphicsPass, "SetScissor") || !rectangle || rectangle[2] < 0 || rectangle[3] < 0)
        return;
    DoSetScissor(rectangle);
}

std::uint32_t CQelCommandBuffer::SupportedInstanceCount(std::uint32_t requested) const
{
    if (requested <= 1)
        return requested;
    if (!GetContext()->IsFeatureSupported(QelFeatureInstancing)) {
        CVxMessageLogger().warning(
            "Instance rendering is not supported in this device! Fallback to non-instanced rendering.");
        return 1;
    }
    if (m_graphicsPipeline->GetVertexLayout().hasConstantBinding) {
        CVxMessageLogger().warning(
            "Instance rendering is not supported with constant vertex step mode! Fallback to non-instanced rendering.");
        return 1;
    }
    return requested;
}

void CQelCommandBuffer::Draw(
    std::uint32_t vertexCount, std::uint32_t firstVertex, std::uint32_t instanceCount, std::uint32_t firstInstance)
{
    if (!CheckPass(QelGraphicsPass, "Draw"))
        return;
    if (!m_graphicsPipeline) {
        CVxMessageLogger().error("Draw: No active graphics pipeline!");
        return;
    }
    DoDraw(vertexCount, firstVertex, SupportedInstanceCount(instanceCount), firstInstance);
}

void CQelCommandBuffer::DrawIndexed(std::uint32_t indexCount, std::uint32_t firstIndex, std::int32_t vertexOffset,
    std::uint32_t instanceCount, std::uint32_t firstInstance)
{
    if (!CheckPass(QelGraphicsPass, "DrawIndexed"))
        return;
    if (!m_graphicsPipeline) {
        CVxMessageLogger().error("DrawIndexed: No active graphics pipeline!");
        return;
    }
    const std::uint32_t instances = SupportedInstanceCount(instanceCount);
    if (vertexOffset != 0 && !GetContext()->IsFeatureSupported(QelFeatureBaseVertex)) {
        CVxMessageLogger().warning("Vertex offset is not supported in this device!");
        vertexOffset = 0;
    }
    DoDrawIndexed(indexCount, firstIndex, vertexOffset, instances, firstInstance);
}
