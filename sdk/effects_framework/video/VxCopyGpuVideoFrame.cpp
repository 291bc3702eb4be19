/*
 * Puts one GPU frame's picture into another by one of two routes, each recorded in a fresh command
 * buffer and committed before returning. An unmirrored, unflipped picture that matches exactly
 * goes through VxExactTextureCopy as a blit; everything else is drawn as a textured quad taken
 * from the manager's shared programs. A missing argument, texture, context or pipeline ends the
 * call before anything is recorded, and the caller gets no result to tell it so.
 */
#include "VxCopyGpuVideoFrame.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelTexture.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SQelResourceBinding.h"
#include "VxExactTextureCopy.h"
#include "VxPixelFormat.h"

void CopyGpuVideoFrame(IVxVideoFrame* source, IVxVideoFrame* destination, IVxVideoEffectResourceManager* manager)
{
    CopyGpuVideoFrameWithFlip(source, destination, manager, false, false);
}

void CopyGpuVideoFrameWithFlip(
    IVxVideoFrame* source, IVxVideoFrame* destination, IVxVideoEffectResourceManager* manager, bool mirror, bool flip)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!source || !destination || !manager || !context)
        return;
    CQelTexture* sourceTexture = source->GetTexture();
    CQelTexture* destinationTexture = destination->GetTexture();
    CVxSharedDrawPrograms* programs = manager->GetDrawingPrograms();
    SVxImagePosition position {};
    if (!sourceTexture || !destinationTexture || !programs || destination->GetImagePosition(&position) < 0)
        return;
    const SQelSize size = destinationTexture->GetSize();
    // The picture must fill the destination texture for the copy, because a draw touches only the
    // picture's area. A 1920x1080 picture in a 1920x1088 texture is therefore drawn. Both sides
    // are compared as 64-bit values, so a difference in signedness cannot distort the test.
    if (!mirror && !flip && std::int64_t(position.width) == size.width && std::int64_t(position.height) == size.height
        && VxCanCopyTextureExactly(sourceTexture, destinationTexture)) {
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        if (!commands)
            return;
        VxRecordExactTextureCopy(commands.get(), sourceTexture, destinationTexture);
        commands->Commit();
        return;
    }
    // The destination's format picks the program, not the source's, since the destination is what
    // the pipeline writes to.
    const std::uint32_t variant = destination->GetPixelFormat() == VxPixelFormatTextureRGBA8 ? 0 : 2;
    const SVxDrawProgramEntry* entry = programs->GetCopyProgram(variant);
    // Turning over a bottom-up source is what keeps its rows in place.
    const std::size_t quad = (mirror ? 2 : 0) + (flip != (sourceTexture->IsFlipped() != 0) ? 1 : 0);
    // quad runs from 0 to 3: mirroring adds 2, a vertical turn adds 1. A flip asked for on a
    // bottom-up source cancels out, so mirror and flip together on such a source give 2 + 0 = 2.
    if (!entry->pipeline || !entry->pipeline->IsValid() || !entry->quads[quad])
        return;

    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(destinationTexture), nullptr, 0));
    if (!commands || !target)
        return;
    const SQelResourceBinding binding
        = SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, sourceTexture, entry->sampler.get());
    // The two pointers delimit a range holding the single binding.
    CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(&binding, &binding + 1));
    commands->BeginGraphicsPass(target.get(), 0);
    commands->SetGraphicsPipelineState(entry->pipeline.get());
    // The size comes from the image position rather than the texture, so a larger texture is not
    // drawn to beyond the picture.
    const float viewport[6] = { 0, 0, float(position.width), float(position.height), 0, 1 };
    commands->SetViewport(viewport);
    const SQelVertexBufferEntry vertices { entry->quads[quad].get(), 0 };
    commands->SetVertexBuffers(&vertices, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(bindings.get());
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
}
