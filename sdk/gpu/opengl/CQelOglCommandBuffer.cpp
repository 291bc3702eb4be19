// Recording: every command becomes one or more records; nothing reaches GL before Execute.
#include "CQelOglCommandBuffer_p.h"

#include "CQelOglBuffer.h"
#include "CQelOglComputePipelineState.h"
#include "CQelOglContext.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelOglRenderBuffer.h"
#include "CQelOglShaderResourceBindings.h"
#include "CQelOglTexture.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelTextureFormat.h"

#include <cstring>

namespace {

constexpr std::size_t kGrowth = 1024;
constexpr std::size_t kInPlacePackedValues = 1024;

// GL rows count from the bottom of a surface of the height.
std::int32_t glRow(std::int32_t y, std::int32_t height, std::int32_t surfaceHeight)
{
    return surfaceHeight - y - height;
}

CQelOglTexture* oglTexture(CQelTexture* texture)
{
    return static_cast<CQelOglTexture*>(texture);
}

std::int32_t levelHeight(const CQelTexture& texture, std::uint32_t level)
{
    return QelMipLevelSize(level, texture.GetSize()).height;
}

} // namespace

CQelOglCommandBuffer::CQelOglCommandBuffer(CQelOglContext* context)
    : CQelCommandBuffer(context)
{
    m_packed.reserve(kInPlacePackedValues);
}

CQelOglCommandBuffer::~CQelOglCommandBuffer() = default;

CQelOglContext* CQelOglCommandBuffer::Context() const
{
    return static_cast<CQelOglContext*>(GetContext());
}

SQelOglCommand& CQelOglCommandBuffer::Append(std::int32_t kind)
{
    if (m_commands.size() == m_commands.capacity())
        m_commands.reserve(m_commands.capacity() + kGrowth);
    SQelOglCommand& command = m_commands.emplace_back();
    std::memset(static_cast<void*>(&command), 0, sizeof(command));
    command.kind = kind;
    return command;
}

void CQelOglCommandBuffer::ReleaseCommands()
{
    std::vector<SQelOglCommand>().swap(m_commands);
}

void CQelOglCommandBuffer::ResetAfterCommit()
{
    m_targetSize = { -1, -1 };
    m_lastGraphicsPipeline = nullptr;
    m_lastComputePipeline = nullptr;
}

void CQelOglCommandBuffer::Finish()
{
    if (Context()->IsGLContextCurrent())
        Context()->GL()->glFinish();
}

void CQelOglCommandBuffer::DoBeginGraphicsPass(CQelGraphicsRenderTarget* target, std::int32_t)
{
    const SQelSize size = target->windowSize ? *target->windowSize : GetRenderTargetSize(target);
    if (!size.IsPositive())
        return;
    // Drawn rows are stored bottom-up.
    for (const SQelColorAttachment& attachment : target->colorAttachments) {
        if (attachment.texture)
            oglTexture(attachment.texture.get())->SetFlipped(1);
        if (attachment.GetResolveTexture())
            oglTexture(attachment.GetResolveTexture())->SetFlipped(1);
    }
    if (target->depthTexture)
        oglTexture(target->depthTexture.get())->SetFlipped(1);
    m_targetSize = size;
    Append(QelOglCommandBeginPass).pass.target = target;

    SQelOglClearCommand clear {};
    clear.depth = 1.0f;
    if ((!target->colorAttachments.empty() || target->windowSize) && target->colorLoadAction == QelLoadClear) {
        clear.mask |= GL_COLOR_BUFFER_BIT;
        std::memcpy(clear.color, target->clearColor, sizeof(clear.color));
    }
    const CQelRenderBuffer* depthStencil = target->depthStencilBuffer.get();
    if (((depthStencil && depthStencil->HasDepth()) || target->depthTexture)
        && target->depthLoadAction == QelLoadClear) {
        clear.mask |= GL_DEPTH_BUFFER_BIT;
        clear.depth = target->clearDepth;
    }
    if (depthStencil && depthStencil->HasStencil() && target->stencilLoadAction == QelLoadClear) {
        clear.mask |= GL_STENCIL_BUFFER_BIT;
        clear.stencil = target->clearStencil;
    }
    if (target->clearArea[2] > 0) {
        const std::int32_t* area = target->clearArea;
        clear.area[0] = area[0];
        clear.area[1] = glRow(area[1], area[3], size.height);
        clear.area[2] = area[2];
        clear.area[3] = area[3];
    }
    if (clear.mask != 0)
        Append(QelOglCommandClear).clear = clear;
}

void CQelOglCommandBuffer::DoEndGraphicsPass()
{
    CQelGraphicsRenderTarget* target = GetCurrentRenderTarget();
    Append(QelOglCommandEndPass).pass.target = target;
    RecordResolves(*target);
    m_targetSize = { -1, -1 };
}

void CQelOglCommandBuffer::RecordResolves(const CQelGraphicsRenderTarget& target)
{
    const CQelGraphicsPipelineState* pipeline = GetCurrentGraphicsPipeline();
    if (!pipeline || pipeline->GetSampleCount() <= 1 || target.HasImplicitMultisample())
        return;
    const bool desktop = GetContext()->IsFeatureSupported(QelFeatureDesktopGL);
    for (const SQelColorAttachment& attachment : target.colorAttachments) {
        CQelTexture* resolve = attachment.GetResolveTexture();
        if (!IsUsable(resolve))
            continue;
        SQelOglResolveCommand command {};
        std::int32_t sourceHeight = 0;
        if (IsUsable(attachment.texture.get())) {
            command.sourceTexture = oglTexture(attachment.texture.get());
            command.sourceTarget = command.sourceTexture->GetFaceTarget(attachment.face);
            command.sourceLevel = attachment.level;
            sourceHeight = levelHeight(*attachment.texture, attachment.level);
        } else {
            command.sourceRenderBuffer = static_cast<CQelOglRenderBuffer*>(attachment.renderBuffer.get());
            sourceHeight = attachment.renderBuffer->GetSize().height;
        }
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::uint32_t unusedWidth = 0;
        std::uint32_t unusedHeight = 0;
        attachment.GetResolveRegion(&x, &y, &unusedWidth, &unusedHeight);
        const SQelSize region = attachment.GetResolveRegionSize();
        command.x = std::int32_t(x);
        command.y = glRow(std::int32_t(y), region.height, sourceHeight);
        command.width = region.width;
        command.height = region.height;
        command.destinationX = command.x;
        command.destinationY = desktop
            ? glRow(std::int32_t(y), region.height, levelHeight(*resolve, attachment.GetResolveLevel()))
            : command.y;
        command.destination = oglTexture(resolve);
        command.destinationFace = attachment.GetResolveFace();
        command.destinationLevel = attachment.GetResolveLevel();
        Append(QelOglCommandResolve).resolve = command;
    }
}

void CQelOglCommandBuffer::DoSetGraphicsPipelineState(CQelGraphicsPipelineState* pipeline)
{
    if (pipeline == m_lastGraphicsPipeline)
        return;
    m_lastGraphicsPipeline = pipeline;
    m_lastComputePipeline = nullptr;
    SQelOglCommand& command = Append(QelOglCommandGraphicsPipeline);
    command.pipeline.pipeline = static_cast<CQelOglGraphicsPipelineState*>(pipeline);
    command.pipeline.stencilReference = GetDynamicStencilReference();
}

void CQelOglCommandBuffer::DoSetComputePipelineState(CQelComputePipelineState* pipeline)
{
    if (pipeline == m_lastComputePipeline)
        return;
    m_lastComputePipeline = pipeline;
    m_lastGraphicsPipeline = nullptr;
    Append(QelOglCommandComputePipeline).computePipeline.pipeline = static_cast<CQelOglComputePipelineState*>(pipeline);
}

void CQelOglCommandBuffer::DoSetVertexBuffers(const SQelVertexBufferEntry* entries, std::uint32_t count,
    CQelBuffer* indexBuffer, std::uint32_t indexOffset, bool indices32Bit)
{
    if (count != 0) {
        SQelOglVertexBuffersCommand& command = Append(QelOglCommandVertexBuffers).vertexBuffers;
        command.pipeline = static_cast<CQelOglGraphicsPipelineState*>(GetCurrentGraphicsPipeline());
        if (count > std::uint32_t(SQelOglVertexBuffersCommand::kMaxEntries)) {
            CVxMessageLogger().warning("Too much vertex buffers!");
            count = SQelOglVertexBuffersCommand::kMaxEntries;
        }
        for (std::uint32_t i = 0; i < count; ++i)
            command.entries[i] = { static_cast<CQelOglBuffer*>(entries[i].buffer), entries[i].offset, std::int32_t(i) };
        command.count = count;
    }
    if (!indexBuffer)
        return;
    SQelOglIndexBufferCommand& command = Append(QelOglCommandIndexBuffer).indexBuffer;
    command.buffer = static_cast<CQelOglBuffer*>(indexBuffer);
    command.offset = indexOffset;
    command.type = indices32Bit ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
}

void CQelOglCommandBuffer::DoSetViewport(const float* viewport)
{
    SQelOglViewportCommand& command = Append(QelOglCommandViewport).viewport;
    command = { viewport[0], float(m_targetSize.height) - viewport[1] - viewport[3], viewport[2], viewport[3],
        viewport[4], viewport[5] };
}

void CQelOglCommandBuffer::DoSetScissor(const std::int32_t* rectangle)
{
    Append(QelOglCommandScissor).scissor
        = { rectangle[0], glRow(rectangle[1], rectangle[3], m_targetSize.height), rectangle[2], rectangle[3] };
}

void CQelOglCommandBuffer::SetBlendColor(const float* rgba)
{
    std::memcpy(Append(QelOglCommandBlendColor).blendColor.rgba, rgba, sizeof(float) * 4);
}

void CQelOglCommandBuffer::SetStencilReference(std::int32_t reference)
{
    auto* pipeline = static_cast<CQelOglGraphicsPipelineState*>(GetCurrentGraphicsPipeline());
    if (!pipeline || !pipeline->GetDesc().dynamicStencilReference)
        return;
    Append(QelOglCommandStencilReference).stencilReference = { pipeline, reference };
}

void CQelOglCommandBuffer::DoDraw(
    std::uint32_t vertexCount, std::uint32_t firstVertex, std::uint32_t instanceCount, std::uint32_t firstInstance)
{
    Append(QelOglCommandDraw).draw = { static_cast<CQelOglGraphicsPipelineState*>(GetCurrentGraphicsPipeline()),
        GetCurrentRenderTarget(), vertexCount, firstVertex, instanceCount, firstInstance, 0 };
}

void CQelOglCommandBuffer::DoDrawIndexed(std::uint32_t indexCount, std::uint32_t firstIndex, std::int32_t vertexOffset,
    std::uint32_t instanceCount, std::uint32_t firstInstance)
{
    Append(QelOglCommandDrawIndexed).draw = { static_cast<CQelOglGraphicsPipelineState*>(GetCurrentGraphicsPipeline()),
        GetCurrentRenderTarget(), indexCount, firstIndex, instanceCount, firstInstance, vertexOffset };
}

void CQelOglCommandBuffer::DoDispatchCompute(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    Append(QelOglCommandDispatch).dispatch
        = { static_cast<CQelOglShaderResourceBindings*>(GetCurrentBindings()), x, y, z };
}

void CQelOglCommandBuffer::DoSetShaderResourceBindings(CQelShaderResourceBindings* bindings)
{
    // Images that shaders write outside a pass's render target hold their rows top-down.
    if (GetPass() != QelGraphicsPass && Context()->GetCapabilities().HasA(QelOglCompute)) {
        for (const SQelResourceBinding& entry : bindings->GetBindings()) {
            if (entry.kind == QelBindingWriteOnlyImage || entry.kind == QelBindingReadWriteImage)
                static_cast<CQelOglTexture*>(entry.resource)->SetFlipped(0);
        }
    }
    Append(QelOglCommandBindings).bindings = { static_cast<CQelOglGraphicsPipelineState*>(GetCurrentGraphicsPipeline()),
        static_cast<CQelOglComputePipelineState*>(GetCurrentComputePipeline()),
        static_cast<CQelOglShaderResourceBindings*>(bindings) };
}

void CQelOglCommandBuffer::DoClearTexture(CQelTexture* texture, const float* rgba, std::uint32_t x, std::uint32_t y,
    std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
{
    const SQelSize size = QelMipLevelSize(level, texture->GetSize());
    const bool partial = x != 0 || y != 0 || std::int32_t(width) != size.width || std::int32_t(height) != size.height;
    // The scissor state that the clear leaves must be set again by the next pipeline.
    if (partial)
        m_lastGraphicsPipeline = nullptr;
    SQelOglClearTextureCommand command {};
    command.texture = oglTexture(texture);
    std::memcpy(command.color, rgba, sizeof(command.color));
    command.x = std::int32_t(x);
    command.y = command.texture->IsFlipped() == 1 ? glRow(std::int32_t(y), std::int32_t(height), size.height)
                                                  : std::int32_t(y);
    command.width = std::int32_t(width);
    command.height = std::int32_t(height);
    command.face = face;
    command.level = level;
    command.partial = partial;
    Append(QelOglCommandClearTexture).clearTexture = command;
}

void CQelOglCommandBuffer::DoCopyTexture(CQelTexture* source, std::uint32_t sourceFace, std::uint32_t sourceLevel,
    std::uint32_t sourceX, std::uint32_t sourceY, std::uint32_t width, std::uint32_t height, CQelTexture* destination,
    std::uint32_t destinationFace, std::uint32_t destinationLevel, std::uint32_t destinationX,
    std::uint32_t destinationY)
{
    if (sourceLevel != 0 && !Context()->GetCapabilities().HasB(QelOglRenderToMipLevels)) {
        CVxMessageLogger().warning("Copy texture from a non-base level is not supported!");
        return;
    }
    CQelOglTexture* from = oglTexture(source);
    CQelOglTexture* to = oglTexture(destination);
    to->SetFlipped(from->IsFlipped());
    const auto row = [height](const CQelOglTexture& texture, std::uint32_t y, std::uint32_t level) {
        return texture.IsFlipped() ? glRow(std::int32_t(y), std::int32_t(height), levelHeight(texture, level))
                                   : std::int32_t(y);
    };
    SQelOglCopyTextureCommand command {};
    command.source = from;
    command.sourceFace = sourceFace;
    command.sourceLevel = sourceLevel;
    command.sourceX = std::int32_t(sourceX);
    command.sourceY = row(*from, sourceY, sourceLevel);
    command.width = std::int32_t(width);
    command.height = std::int32_t(height);
    command.destination = to;
    command.destinationFace = destinationFace;
    command.destinationLevel = destinationLevel;
    command.destinationX = std::int32_t(destinationX);
    command.destinationY = row(*to, destinationY, destinationLevel);
    Append(QelOglCommandCopyTexture).copyTexture = command;
}

void CQelOglCommandBuffer::DoGenerateMipmap(CQelTexture* texture)
{
    Append(QelOglCommandGenerateMipmap).mipmap.texture = oglTexture(texture);
}
