/*
 * Turns a draw description into one committed command buffer. Fresh uniform and vertex buffers are
 * filled first, then the bindings and the render target are made, and recording starts only when
 * all of them exist, so an early failure commits nothing. The entry supplies the pipeline and the
 * buffer sizes, the draw supplies the data.
 */
#include "VxDrawProgramEntry_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CVxSharedDrawPrograms.h"

#include <algorithm>

// Gain scales the colour but not the alpha, and nothing is clamped: (1, 0.5, 0, 0.5) with gain 3
// gives (1.5, 0.75, 0, 0.5).
std::array<float, 4> VxPremultipliedClearColor(const float* straight, float gain)
{
    const float alpha = straight[3];
    return { straight[0] * gain * alpha, straight[1] * gain * alpha, straight[2] * gain * alpha, alpha };
}

VxResult VxDrawProgramEntry(const SVxEntryDraw& draw)
{
    CQelContext* context = CQelContext::GetCurrent();
    const SVxDrawProgramEntry* entry = draw.entry;
    if (!context || !entry || !entry->pipeline || !entry->pipeline->IsValid() || !draw.target)
        return VxResultFailure;
    const CVxRefPtr<CQelBuffer> uniformBuffer = CVxSharedDrawPrograms::NewUniformBuffer(*entry);
    const CVxRefPtr<CQelBuffer> vertexBuffer = CVxSharedDrawPrograms::NewVertexBuffer(*entry);
    // The buffers have the entry's sizes but the byte counts come from the draw, so the draw's
    // sizes must fit within the entry's.
    if (!uniformBuffer || !vertexBuffer || !uniformBuffer->UploadData(0, draw.uniforms, draw.uniformSize)
        || !vertexBuffer->UploadData(0, draw.vertices, draw.vertexSize))
        return VxResultFailure;
    // Binding 0 is taken here, so the draw's own bindings have to use other numbers.
    std::vector<SQelResourceBinding> bindings
        = { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniformBuffer.get()) };
    bindings.insert(bindings.end(), draw.bindings.begin(), draw.bindings.end());
    CVxRefPtr<CQelShaderResourceBindings> resourceBindings(context->CreateShaderResourceBindings(bindings));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(draw.target), nullptr, 0));
    if (!resourceBindings || !resourceBindings->IsValid() || !commands || !target)
        return VxResultFailure;
    if (draw.clear) {
        target->colorLoadAction = QelLoadClear;
        std::copy(draw.clearColor.begin(), draw.clearColor.end(), target->clearColor);
    }

    // Mipmaps are made in a blit pass that ends before the graphics pass begins, so the draw can
    // sample the new levels.
    if (draw.generateMipmaps) {
        commands->BeginBlitPass(0);
        commands->GenerateMipmap(draw.generateMipmaps);
        commands->EndBlitPass();
    }
    commands->BeginGraphicsPass(target.get(), 0);
    commands->SetGraphicsPipelineState(entry->pipeline.get());
    const SQelSize size = draw.target->GetSize();
    const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
    commands->SetViewport(viewport);
    if (draw.scissor)
        commands->SetScissor(draw.scissorRect.data());
    const SQelVertexBufferEntry vertexEntry { vertexBuffer.get(), 0 };
    commands->SetVertexBuffers(&vertexEntry, 1, entry->indices.get(), 0, false);
    commands->SetShaderResourceBindings(resourceBindings.get());
    // The 42 indices make 14 triangles; the count is fixed here and must match the prepared index
    // list.
    if (entry->indices)
        commands->DrawIndexed(42, 0, 0, 1, 0);
    else
        commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
    return VxResultSuccess;
}
