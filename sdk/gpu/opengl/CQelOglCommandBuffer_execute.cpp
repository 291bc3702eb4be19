// Execution of passes, pipelines, draws and dispatches, and the barrier rule.
#include "CQelOglBuffer.h"
#include "CQelOglCommandBuffer_p.h"
#include "CQelOglComputePipelineState.h"
#include "CQelOglContext.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelOglRenderBuffer.h"
#include "CQelOglShaderResourceBindings.h"
#include "CQelOglTexture.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelOglBarrierBits_p.h"
#include "QelOglPipelineTables_p.h"

#include <algorithm>
#include <cmath>

namespace {

const GLvoid* byteOffset(std::uintptr_t offset)
{
    return reinterpret_cast<const GLvoid*>(offset);
}

} // namespace

bool CQelOglCommandBuffer::UsesBarriers() const
{
    return Context()->GetCapabilities().HasA(QelOglCompute);
}

GLbitfield CQelOglCommandBuffer::TakeIncoherent(CQelResource* resource)
{
    CQelOglContext* context = Context();
    if (!context->HasIncoherentResources() || !context->IsIncoherentResource(resource))
        return 0;
    context->RemoveIncoherentResource(resource);
    return resource->GetResourceType() == QelResourceBuffer ? kQelOglBufferBarrierBits : kQelOglTextureBarrierBits;
}

void CQelOglCommandBuffer::IssueBarrier(GLbitfield mask)
{
    if (mask != 0)
        Context()->GL()->glMemoryBarrier(mask);
}

void CQelOglCommandBuffer::IssueBarriers(GLbitfield mask, std::initializer_list<CQelResource*> resources)
{
    if (!UsesBarriers())
        return;
    for (CQelResource* resource : resources)
        mask |= TakeIncoherent(resource);
    IssueBarrier(mask);
}

void CQelOglCommandBuffer::BindTexture(GLuint unit, const CQelOglTexture& texture)
{
    CQelOglContext* context = Context();
    context->SetActiveTexture(unit);
    if (texture.GetTarget() != GL_TEXTURE_2D) {
        context->GL()->glBindTexture(texture.GetTarget(), texture.GetName());
        return;
    }
    if (unit >= GLuint(kCachedUnits))
        return;
    SUnitRecord& record = m_units[unit];
    if (record.valid && record.texture == texture.GetName())
        return;
    context->GL()->glBindTexture(GL_TEXTURE_2D, texture.GetName());
    record = { texture.GetName(), true };
}

void CQelOglCommandBuffer::Execute()
{
    m_units = {};
    m_uniformRanges = {};
    m_storageRanges = {};
    if (!Context()->IsGLContextCurrent()) {
        CVxMessageLogger().error("OpengGL context is not ready when commiting commands!");
        return;
    }
    m_index = {};
    for (const SQelOglCommand& command : m_commands)
        Run(command);
    m_commands.clear();
}

void CQelOglCommandBuffer::Run(const SQelOglCommand& command)
{
    CQelOglContext* context = Context();
    switch (command.kind) {
    case QelOglCommandBeginPass:
        BeginPass(*command.pass.target);
        break;
    case QelOglCommandGraphicsPipeline:
        ApplyPipeline(command.pipeline);
        break;
    case QelOglCommandBindings:
        ApplyBindings(command.bindings);
        break;
    case QelOglCommandVertexBuffers:
        SetUpVertexInput(command.vertexBuffers);
        break;
    case QelOglCommandIndexBuffer:
        BindIndexBuffer(command.indexBuffer);
        break;
    case QelOglCommandViewport: {
        const SQelOglViewportCommand& viewport = command.viewport;
        context->SetViewport(GLint(viewport.x), GLint(viewport.y), GLsizei(viewport.width), GLsizei(viewport.height));
        context->SetDepthRange(viewport.minDepth, viewport.maxDepth);
        break;
    }
    case QelOglCommandScissor:
        context->GL()->glScissor(command.scissor.x, command.scissor.y, command.scissor.width, command.scissor.height);
        break;
    case QelOglCommandClear:
        Clear(command.clear);
        break;
    case QelOglCommandBlendColor: {
        const float* rgba = command.blendColor.rgba;
        context->SetBlendColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        break;
    }
    case QelOglCommandStencilReference:
        SetStencilFunctions(*command.stencilReference.pipeline, command.stencilReference.reference);
        break;
    case QelOglCommandDraw:
        Draw(command.draw);
        break;
    case QelOglCommandDrawIndexed:
        DrawIndexed(command.draw);
        break;
    case QelOglCommandResolve:
        Resolve(command.resolve);
        break;
    case QelOglCommandEndPass:
        EndPass(*command.pass.target);
        break;
    case QelOglCommandComputePipeline:
        context->UseProgram(command.computePipeline.pipeline->GetProgram()->program);
        break;
    case QelOglCommandDispatch:
        Dispatch(command.dispatch);
        break;
    case QelOglCommandClearTexture:
        ClearTexture(command.clearTexture);
        break;
    case QelOglCommandCopyTexture:
        CopyTexture(command.copyTexture);
        break;
    case QelOglCommandGenerateMipmap:
        GenerateMipmap(command.mipmap);
        break;
    default:
        break;
    }
}

void CQelOglCommandBuffer::DetachColorAttachments(int first)
{
    CQelOglContext* context = Context();
    const int limit = std::min(context->GetCapabilities().maxColorAttachments, 4);
    for (int i = first; i < limit; ++i)
        context->AttachTexture2D(GL_COLOR_ATTACHMENT0 + GLenum(i), GL_TEXTURE_2D, 0, 0, 1);
}

void CQelOglCommandBuffer::DetachDepthStencil()
{
    Context()->AttachRenderBuffer(GL_DEPTH_ATTACHMENT, 0);
    Context()->AttachRenderBuffer(GL_STENCIL_ATTACHMENT, 0);
}

void CQelOglCommandBuffer::BeginPass(const CQelGraphicsRenderTarget& target)
{
    CQelOglContext* context = Context();
    const SQelOglCapabilities& caps = context->GetCapabilities();
    if (caps.IsCoreProfile())
        context->BindVertexArray(context->GetDefaultVertexArray());
    if (UsesBarriers() && context->HasIncoherentResources()) {
        GLbitfield mask = 0;
        for (const SQelColorAttachment& attachment : target.colorAttachments) {
            mask |= attachment.texture ? TakeIncoherent(attachment.texture.get()) : 0;
            mask |= attachment.GetResolveTexture() ? TakeIncoherent(attachment.GetResolveTexture()) : 0;
        }
        IssueBarrier(mask);
    }
    if (target.windowSize) {
        context->UnbindContextFramebuffers();
        return;
    }
    context->BindContextFramebuffers();
    const std::size_t count = target.colorAttachments.size();
    if (caps.HasA(QelOglDrawBuffers)) {
        GLenum buffers[4] = { GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3 };
        context->SetDrawBuffers(GLsizei(std::min<std::size_t>(count, 4)), buffers);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const SQelColorAttachment& attachment = target.colorAttachments[i];
        if (attachment.texture)
            AttachColorTexture(std::uint32_t(i), attachment, target.HasImplicitMultisample());
        else if (attachment.renderBuffer)
            context->AttachRenderBuffer(GL_COLOR_ATTACHMENT0 + GLenum(i),
                static_cast<const CQelOglRenderBuffer*>(attachment.renderBuffer.get())->GetFirstName());
    }
    DetachColorAttachments(int(count));
    AttachDepthStencil(target);
}

void CQelOglCommandBuffer::AttachColorTexture(std::uint32_t index, const SQelColorAttachment& attachment, bool implicit)
{
    CQelOglContext* context = Context();
    auto* texture = static_cast<CQelOglTexture*>(attachment.texture.get());
    // A mipmap filter on a texture of one level would leave the framebuffer incomplete. Multisampled
    // textures have no filters: setting one is an error.
    const GLint minification = texture->GetCachedParameters()[0];
    const bool filtered = texture->GetSampleCount() == 1 && !texture->HasUsage(QelTextureMipmapped);
    if (filtered && minification != GL_NEAREST && minification != GL_LINEAR) {
        BindTexture(0, *texture);
        texture->SetFilters(GL_NEAREST, texture->GetCachedParameters()[1]);
    }
    context->AttachTexture2D(GL_COLOR_ATTACHMENT0 + index, texture->GetFaceTarget(attachment.face), texture->GetName(),
        attachment.level, implicit ? attachment.samples : 1, texture->GetContext() != context);
}

void CQelOglCommandBuffer::AttachDepthStencil(const CQelGraphicsRenderTarget& target)
{
    CQelOglContext* context = Context();
    if (target.depthStencilBuffer) {
        const auto* buffer = static_cast<const CQelOglRenderBuffer*>(target.depthStencilBuffer.get());
        const GLuint depth = buffer->GetFirstName();
        const GLuint stencil = buffer->IsCombined() ? depth : buffer->GetStencilName();
        context->AttachRenderBuffer(GL_DEPTH_ATTACHMENT, depth);
        context->AttachRenderBuffer(GL_STENCIL_ATTACHMENT, stencil);
        return;
    }
    if (target.depthTexture) {
        const auto* texture = static_cast<const CQelOglTexture*>(target.depthTexture.get());
        context->AttachTexture2D(
            GL_DEPTH_ATTACHMENT, texture->GetFaceTarget(0), texture->GetName(), 0, 1, texture->GetContext() != context);
        context->AttachRenderBuffer(GL_STENCIL_ATTACHMENT, 0);
        return;
    }
    DetachDepthStencil();
}

void CQelOglCommandBuffer::ApplyPipeline(const SQelOglPipelineCommand& command)
{
    CQelOglContext* context = Context();
    const SQelGraphicsPipelineDesc& desc = command.pipeline->GetDesc();
    context->SetScissorTestEnabled(desc.scissorTest);
    if (desc.cullMode != QelCullNone) {
        context->SetCullFaceEnabled(true);
        context->SetCullFace(desc.cullMode == QelCullBack ? GL_BACK : GL_FRONT);
    } else {
        context->SetCullFaceEnabled(false);
    }
    context->SetFrontFace(desc.clockwiseFrontFaces ? GL_CW : GL_CCW);
    context->SetProgramPointSizeEnabled(desc.topology == QelPointList);
    if (!desc.targetLayout.colorFormats.empty()) {
        const std::uint32_t mask = desc.colorWriteMasks.empty() ? 0xF : desc.colorWriteMasks[0];
        context->SetColorMask(mask & 1, mask & 2, mask & 4, mask & 8);
        const SQelBlendState* blend = command.pipeline->GetBlendState(0);
        if (blend && blend->enable) {
            context->SetBlendEnabled(true);
            if (blend->advancedEquation != -1) {
                context->SetBlendEquation(QelOglAdvancedBlendEquation(blend->advancedEquation));
            } else {
                context->SetBlendEquationSeparate(
                    QelOglBlendOperation(blend->colorOperation), QelOglBlendOperation(blend->alphaOperation));
                context->SetBlendFuncSeparate(QelOglBlendFactor(blend->colorSrcFactor),
                    QelOglBlendFactor(blend->colorDstFactor), QelOglBlendFactor(blend->alphaSrcFactor),
                    QelOglBlendFactor(blend->alphaDstFactor));
            }
        } else {
            context->SetBlendEnabled(false);
        }
    } else {
        // Nothing is written, but an advanced equation left on would still fail the draw.
        context->SetBlendEnabled(false);
    }
    if (desc.depthTest) {
        context->SetDepthTestEnabled(true);
        context->SetDepthMask(desc.depthWrite);
        context->SetDepthFunc(QelOglCompareFunction(desc.depthCompare));
        const bool offset = desc.depthBias != 0 || std::fabs(desc.slopeScaledDepthBias) > 1e-5f;
        context->SetPolygonOffsetFillEnabled(offset);
        if (offset)
            context->SetPolygonOffset(desc.slopeScaledDepthBias, float(desc.depthBias));
    } else {
        context->SetDepthTestEnabled(false);
    }
    if (desc.stencilTest) {
        context->SetStencilTestEnabled(true);
        context->SetStencilMask(false, desc.stencilWriteMask);
        context->SetStencilMask(true, desc.stencilWriteMask);
        SetStencilFunctions(
            *command.pipeline, desc.dynamicStencilReference ? command.stencilReference : desc.stencilReference);
        const auto op = QelOglStencilOperation;
        const SQelStencilFace& back = desc.firstStencilFace;
        const SQelStencilFace& front = desc.secondStencilFace;
        context->SetStencilOp(false, op(back.failOperation), op(back.depthFailOperation), op(back.passOperation));
        context->SetStencilOp(true, op(front.failOperation), op(front.depthFailOperation), op(front.passOperation));
    } else {
        context->SetStencilTestEnabled(false);
    }
    context->UseProgram(command.pipeline->GetProgram()->program);
}

void CQelOglCommandBuffer::SetStencilFunctions(const CQelOglGraphicsPipelineState& pipeline, std::int32_t reference)
{
    const SQelGraphicsPipelineDesc& desc = pipeline.GetDesc();
    Context()->SetStencilFunc(
        false, QelOglCompareFunction(desc.firstStencilFace.compare), reference, desc.stencilReadMask);
    Context()->SetStencilFunc(
        true, QelOglCompareFunction(desc.secondStencilFace.compare), reference, desc.stencilReadMask);
}

void CQelOglCommandBuffer::Clear(const SQelOglClearCommand& command)
{
    CQelOglContext* context = Context();
    const std::int32_t* area = command.area;
    // The scissor rectangle stays at the area; the pass's scissor command or pipeline sets its own.
    context->SetScissorTestEnabled(area[2] > 0);
    if (area[2] > 0)
        context->GL()->glScissor(area[0], area[1], area[2], area[3]);
    if (command.mask & GL_COLOR_BUFFER_BIT) {
        context->SetColorMask(true, true, true, true);
        context->SetClearColor(command.color[0], command.color[1], command.color[2], command.color[3]);
    }
    if (command.mask & GL_DEPTH_BUFFER_BIT) {
        context->SetDepthMask(true);
        context->SetClearDepth(command.depth);
    }
    if (command.mask & GL_STENCIL_BUFFER_BIT) {
        context->SetStencilMask(true, 0xFFFFFFFFu);
        context->SetStencilMask(false, 0xFFFFFFFFu);
        context->SetClearStencil(command.stencil);
    }
    context->GL()->glClear(command.mask);
}

void CQelOglCommandBuffer::BindIndexBuffer(const SQelOglIndexBufferCommand& command)
{
    IssueBarriers(0, { command.buffer });
    CQelOglBuffer* buffer = command.buffer;
    if (!buffer->IsHostShadowed() || buffer->Upload()) {
        m_index = { command.type, command.type == GL_UNSIGNED_SHORT ? 2 : 4, command.offset };
        Context()->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer->GetCurrentName());
        return;
    }
    Context()->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_index.type = 0;
}

void CQelOglCommandBuffer::BlendBarrierIfNeeded(const CQelOglGraphicsPipelineState& pipeline)
{
    const SQelBlendState* blend = pipeline.GetBlendState(0);
    if (!blend || !blend->UsesAdvancedEquation())
        return;
    const auto barrier = Context()->GetOptionalEntryPoints().blendBarrier;
    if (!Context()->GetCapabilities().HasB(QelOglAdvancedBlendCoherent) && barrier)
        barrier();
}

void CQelOglCommandBuffer::Draw(const SQelOglDrawCommand& command)
{
    if (!command.pipeline) {
        CVxMessageLogger().warning("No graphics pipeline active for draw!");
        return;
    }
    BlendBarrierIfNeeded(*command.pipeline);
    CVxOpenGLFunctionTable* gl = Context()->GL();
    const GLenum mode = command.pipeline->GetPrimitiveMode();
    if (command.instanceCount != 1 && Context()->GetCapabilities().HasA(QelOglInstancedAttributes)) {
        gl->glDrawArraysInstanced(mode, GLint(command.first), GLsizei(command.count), GLsizei(command.instanceCount));
        return;
    }
    gl->glDrawArrays(mode, GLint(command.first), GLsizei(command.count));
}

void CQelOglCommandBuffer::DrawIndexed(const SQelOglDrawCommand& command)
{
    if (m_index.type == 0) {
        CVxMessageLogger().warning("No attached index buffer!");
        return;
    }
    if (!command.pipeline) {
        CVxMessageLogger().warning("No graphics pipeline active for drawIndexed!");
        return;
    }
    BlendBarrierIfNeeded(*command.pipeline);
    CQelOglContext* context = Context();
    const SQelOglCapabilities& caps = context->GetCapabilities();
    const SQelOglOptionalEntryPoints& entries = context->GetOptionalEntryPoints();
    CVxOpenGLFunctionTable* gl = context->GL();
    const GLenum mode = command.pipeline->GetPrimitiveMode();
    const GLvoid* indices = byteOffset(std::uintptr_t(command.first) * std::uintptr_t(m_index.size) + m_index.offset);
    const GLsizei count = GLsizei(command.count);
    // Without base-vertex draws the offset is dropped.
    const bool baseVertex = command.vertexOffset != 0 && caps.HasA(QelOglBaseVertex);
    if (command.instanceCount != 1 && caps.HasA(QelOglInstancedAttributes)) {
        const GLsizei instances = GLsizei(command.instanceCount);
        if (baseVertex && entries.drawElementsInstancedBaseVertex)
            entries.drawElementsInstancedBaseVertex(
                mode, count, m_index.type, indices, instances, command.vertexOffset);
        else
            gl->glDrawElementsInstanced(mode, count, m_index.type, indices, instances);
        return;
    }
    if (baseVertex && entries.drawElementsBaseVertex)
        entries.drawElementsBaseVertex(mode, count, m_index.type, indices, command.vertexOffset);
    else
        gl->glDrawElements(mode, count, m_index.type, indices);
}

void CQelOglCommandBuffer::EndPass(const CQelGraphicsRenderTarget& target)
{
    const auto invalidate = Context()->GetOptionalEntryPoints().invalidateFramebuffer;
    if (target.windowSize || !invalidate)
        return;
    const auto discard = [invalidate](GLenum attachment) { invalidate(GL_FRAMEBUFFER, 1, &attachment); };
    if (target.colorStoreAction == QelStoreDontCare) {
        for (std::size_t i = 0; i < target.colorAttachments.size(); ++i) {
            // Attachments with a resolve texture keep their contents for the resolve that follows.
            if (!target.colorAttachments[i].GetResolveTexture())
                discard(GL_COLOR_ATTACHMENT0 + GLenum(i));
        }
    }
    const bool dropDepth = target.depthStoreAction == QelStoreDontCare;
    const bool dropStencil = target.stencilStoreAction == QelStoreDontCare;
    if (target.depthStencilBuffer) {
        const auto* buffer = static_cast<const CQelOglRenderBuffer*>(target.depthStencilBuffer.get());
        if (buffer->IsCombined()) {
            if (dropDepth && dropStencil) {
                discard(GL_DEPTH_ATTACHMENT);
                discard(GL_STENCIL_ATTACHMENT);
            }
            return;
        }
        if (buffer->HasDepth() && dropDepth)
            discard(GL_DEPTH_ATTACHMENT);
        if (buffer->HasStencil() && dropStencil)
            discard(GL_STENCIL_ATTACHMENT);
        return;
    }
    if (target.depthTexture && dropDepth)
        discard(GL_DEPTH_ATTACHMENT);
}

void CQelOglCommandBuffer::Dispatch(const SQelOglDispatchCommand& command)
{
    CQelOglContext* context = Context();
    if (!context->GetCapabilities().HasA(QelOglCompute))
        return;
    context->GL()->glDispatchCompute(command.x, command.y, command.z);
    if (!command.bindings)
        return;
    for (const SQelResourceBinding& entry : command.bindings->GetBindings()) {
        const bool written = entry.kind == QelBindingWriteOnlyImage || entry.kind == QelBindingReadWriteImage
            || entry.kind == QelBindingWriteOnlyStorageBuffer || entry.kind == QelBindingReadWriteStorageBuffer;
        if (written)
            context->AddIncoherentResource(entry.resource);
    }
}
