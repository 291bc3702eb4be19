// Execution of texture clears, copies, mipmaps and multisample resolves.
#include "CQelOglCommandBuffer_p.h"
#include "CQelOglContext.h"
#include "CQelOglRenderBuffer.h"
#include "CQelOglTexture.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelOglBarrierBits_p.h"

void CQelOglCommandBuffer::Resolve(const SQelOglResolveCommand& command)
{
    CQelOglContext* context = Context();
    if (!context->GetCapabilities().HasA(QelOglReadDrawFramebuffers))
        return;
    CVxOpenGLFunctionTable* gl = context->GL();
    if (command.sourceTexture) {
        gl->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, command.sourceTarget,
            command.sourceTexture->GetName(), command.sourceLevel);
    } else {
        gl->glFramebufferRenderbuffer(
            GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, command.sourceRenderBuffer->GetFirstName());
    }
    const CQelOglTexture& destination = *command.destination;
    context->AttachTexture2D(GL_COLOR_ATTACHMENT0, destination.GetFaceTarget(command.destinationFace),
        destination.GetName(), GLint(command.destinationLevel), 1);
    DetachColorAttachments(1);
    DetachDepthStencil();
    // The blit obeys the scissor of the pass it resolves, which would keep the destination's old
    // content outside a scissored draw.
    context->SetScissorTestEnabled(false);
    const SQelOglOptionalEntryPoints& entries = context->GetOptionalEntryPoints();
    const bool ext = command.sourceRenderBuffer && command.sourceRenderBuffer->UsesEXTMultisample();
    const auto blit = ext ? entries.blitFramebufferEXT : entries.blitFramebuffer;
    if (blit) {
        blit(command.x, command.y, command.x + command.width, command.y + command.height, command.destinationX,
            command.destinationY, command.destinationX + command.width, command.destinationY + command.height,
            GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl->glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
}

void CQelOglCommandBuffer::ClearTexture(const SQelOglClearTextureCommand& command)
{
    CQelOglContext* context = Context();
    CQelOglTexture& texture = *command.texture;
    IssueBarriers(0, { &texture });
    context->BindContextFramebuffers();
    context->AttachTexture2D(
        GL_COLOR_ATTACHMENT0, texture.GetFaceTarget(command.face), texture.GetName(), GLint(command.level), 1);
    DetachColorAttachments(1);
    if (context->GetCapabilities().HasA(QelOglDrawBuffers)) {
        const GLenum first = GL_COLOR_ATTACHMENT0;
        context->SetDrawBuffers(1, &first);
    }
    DetachDepthStencil();
    if (command.partial) {
        context->SetScissorTestEnabled(true);
        context->GL()->glScissor(command.x, command.y, command.width, command.height);
    } else {
        context->SetScissorTestEnabled(false);
    }
    context->SetClearColor(command.color[0], command.color[1], command.color[2], command.color[3]);
    context->SetColorMask(true, true, true, true);
    context->GL()->glClear(GL_COLOR_BUFFER_BIT);
}

void CQelOglCommandBuffer::CopyTexture(const SQelOglCopyTextureCommand& command)
{
    CQelOglContext* context = Context();
    CQelOglTexture& source = *command.source;
    CQelOglTexture& destination = *command.destination;
    IssueBarriers(source.GetContext() != context ? kQelOglTextureBarrierBits : 0, { &source, &destination });
    const SQelOglOptionalEntryPoints& entries = context->GetOptionalEntryPoints();
    if (!context->GetCapabilities().HasB(QelOglCopyImage) || !entries.copyImageSubData) {
        CopyTextureThroughFramebuffer(command);
        return;
    }
    for (CQelOglTexture* texture : { &source, &destination }) {
        if (texture->HasUsage(QelTextureMipmapped))
            continue;
        BindTexture(0, *texture);
        texture->SetFilters(GL_NEAREST, GL_NEAREST);
    }
    context->FlushGLErrors(false);
    const auto layer = [](const CQelOglTexture& texture, std::uint32_t face) {
        return texture.HasUsage(QelTextureCubeMap) ? GLint(face) : 0;
    };
    entries.copyImageSubData(source.GetName(), source.GetTarget(), GLint(command.sourceLevel), command.sourceX,
        command.sourceY, layer(source, command.sourceFace), destination.GetName(), destination.GetTarget(),
        GLint(command.destinationLevel), command.destinationX, command.destinationY,
        layer(destination, command.destinationFace), command.width, command.height, 1);
}

void CQelOglCommandBuffer::CopyTextureThroughFramebuffer(const SQelOglCopyTextureCommand& command)
{
    CQelOglContext* context = Context();
    CVxOpenGLFunctionTable* gl = context->GL();
    CQelOglTexture& source = *command.source;
    CQelOglTexture& destination = *command.destination;
    context->BindContextFramebuffers();
    const bool separate = context->GetCapabilities().HasA(QelOglReadDrawFramebuffers);
    const GLenum framebuffer = separate ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    const GLenum sourceTarget = source.GetFaceTarget(command.sourceFace);
    const auto blit = context->GetOptionalEntryPoints().blitFramebuffer;
    if (destination.GetSampleCount() > 1 && separate && blit) {
        gl->glFramebufferTexture2D(
            GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, sourceTarget, source.GetName(), GLint(command.sourceLevel));
        context->AttachTexture2D(GL_COLOR_ATTACHMENT0, destination.GetFaceTarget(command.destinationFace),
            destination.GetName(), GLint(command.destinationLevel), 1);
        DetachColorAttachments(1);
        DetachDepthStencil();
        context->FlushGLErrors(false);
        blit(command.sourceX, command.sourceY, command.sourceX + command.width, command.sourceY + command.height,
            command.destinationX, command.destinationY, command.destinationX + command.width,
            command.destinationY + command.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        if (!separate) {
            // The direct attachment below bypasses the tracked state.
            DetachColorAttachments(0);
            DetachDepthStencil();
            context->ForgetAttachment(GL_COLOR_ATTACHMENT0);
        }
        gl->glFramebufferTexture2D(
            framebuffer, GL_COLOR_ATTACHMENT0, sourceTarget, source.GetName(), GLint(command.sourceLevel));
        BindTexture(0, destination);
        context->FlushGLErrors(false);
        gl->glCopyTexSubImage2D(destination.GetFaceTarget(command.destinationFace), GLint(command.destinationLevel),
            command.destinationX, command.destinationY, command.sourceX, command.sourceY, command.width,
            command.height);
    }
    gl->glFramebufferTexture2D(framebuffer, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

void CQelOglCommandBuffer::GenerateMipmap(const SQelOglMipmapCommand& command)
{
    CQelOglTexture& texture = *command.texture;
    BindTexture(0, texture);
    IssueBarriers(0, { &texture });
    const SQelSize size = texture.GetSize();
    if (size.width > 1 || size.height > 1)
        Context()->GL()->glGenerateMipmap(texture.GetTarget());
}
