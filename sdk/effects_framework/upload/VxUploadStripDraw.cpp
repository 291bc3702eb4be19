/*
 * Draws one upload into the target with a command buffer and a render target that live for this
 * call only. The pass is recorded in full before Commit, and the target's orientation mark changes
 * last.
 */
#include "VxUploadStripDraw_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelTexture.h"
#include "VxQelTextureOrientation.h"

VxResult VxDrawUploadStrip(CQelContext* context, CQelGraphicsPipelineState* pipeline, CQelBuffer* vertices,
    CQelShaderResourceBindings* resources, CQelTexture* target, const SVxImagePosition& position)
{
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(target), nullptr, 0));
    // A null resources pointer is refused here, before any command is recorded. The target is
    // dereferenced below, so it must not be null.
    if (!resources || !commands || !renderTarget)
        return VxResultFailure;
    const bool opengl = context->GetDeviceType() == QelDeviceOpenGL;
    // With a 1080-row target and a 1072-row image the viewport starts at 8 on OpenGL and at 0
    // elsewhere.
    const float top = opengl ? float(target->GetSize().height) - float(position.height) : 0.0f;
    const float viewport[6] = { 0, top, float(position.width), float(position.height), 0, 1 };
    const SQelVertexBufferEntry vertexBuffer { vertices, 0 };
    commands->BeginGraphicsPass(renderTarget.get(), 0);
    commands->SetGraphicsPipelineState(pipeline);
    commands->SetViewport(viewport);
    commands->SetVertexBuffers(&vertexBuffer, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(resources);
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
    if (opengl)
        VxSetQelTextureBottomUp(target, false);
    return VxResultSuccess;
}
