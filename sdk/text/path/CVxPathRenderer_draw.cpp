// One draw: the stencil pass that counts the fans' winding, the cover pass that paints where the
// count is not zero, and, for multisampling the driver does not resolve into textures, the
// composite of the resolved intermediate texture onto the target.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxGraphicsPath.h"
#include "CVxPathMesh.h"
#include "CVxPathRenderer.h"
#include "QelTextureFormat.h"
#include "SQelResourceBinding.h"
#include "VxFillGradientRamp.h"
#include "VxPathRendererPoolSlots_p.h"

#include <algorithm>
#include <cstring>

struct CVxPathRenderer::SDraw {
    CQelTexture* target = nullptr;
    SVxPathViewport viewport;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 0 RGBA8, 1 RGBA16F.
    std::int32_t format = 0;
    std::int32_t blendMode = 0;
    std::uint32_t flags = 0;
    bool aa = false;
    CVxMatrix4x4 mvp;
    const SVxPathPaint* paint = nullptr;
};

namespace {

void setViewport(CQelCommandBuffer& commands, const SVxPathViewport& viewport)
{
    const float values[6]
        = { float(viewport.x), float(viewport.y), float(viewport.width), float(viewport.height), 0, 1 };
    commands.SetViewport(values);
}

void setBorderScissor(CQelCommandBuffer& commands, std::int32_t width, std::int32_t height)
{
    const std::int32_t rectangle[4] = { 1, 1, std::max(width - 2, 0), std::max(height - 2, 0) };
    commands.SetScissor(rectangle);
}

bool upload(CQelBuffer* buffer, const CQelStd140Writer& writer)
{
    return buffer && buffer->UploadData(0, writer.Data(), std::int32_t(writer.Offset() - writer.BaseOffset()));
}

void clearTarget(CQelContext& context, CQelTexture* target)
{
    CVxRefPtr<CQelCommandBuffer> commands(context.CreateCommandBuffer());
    if (!commands)
        return;
    const float transparent[4] = { 0, 0, 0, 0 };
    commands->BeginBlitPass(0);
    commands->ClearTexture(target, transparent, 0, 0, 0, 0, 0, 0);
    commands->EndBlitPass();
    commands->Commit();
}

std::int32_t formatVariant(std::int32_t textureFormat)
{
    if (textureFormat == QelFormatRGBA8)
        return 0;
    return textureFormat == QelFormatRGBA16F ? 1 : -1;
}

} // namespace

void CVxPathRenderer::DrawPath(CQelTexture* target, const SVxPathViewport& viewport, const CVxMatrix4x4& projection,
    std::int32_t blendMode, std::uint32_t flags, CVxGraphicsPath* path, const CVxTransform& transform,
    const SVxPathPaint& paint)
{
    if (!target || !m_context)
        return;
    SDraw draw;
    draw.format = formatVariant(target->GetFormat());
    if (draw.format < 0)
        return;
    draw.target = target;
    draw.viewport = viewport;
    draw.width = target->GetSize().width;
    draw.height = target->GetSize().height;
    draw.blendMode = blendMode;
    draw.flags = flags;
    // A device that cannot take more than one sample would resolve nothing.
    draw.aa = (flags & VxPathDrawAntialias) && m_multisampleBuffers && m_maxSamples > 1;
    draw.paint = &paint;
    if (!path || path->isEmpty()) {
        if (flags & VxPathDrawClear)
            clearTarget(*m_context, target);
        return;
    }
    const CVxPathMesh mesh(*this, viewport.width, viewport.height, projection, path);
    if (paint.kind == VxPathPaintLinearGradient)
        UploadRamp(paint);
    if (!EnsurePoolBuffers(draw))
        return;
    CVxRefPtr<CQelCommandBuffer> commands(m_context->CreateCommandBuffer());
    if (!commands)
        return;
    draw.mvp = transform.type() != CVxTransform::None ? projection * CVxMatrix4x4(transform) : projection;
    RecordStencilPass(*commands, draw, mesh);
    std::int32_t resolvedRowOffset = 0;
    if (RecordCoverPass(*commands, draw, mesh, &resolvedRowOffset) && draw.aa && !m_implicitResolve)
        RecordComposite(*commands, draw, resolvedRowOffset);
    commands->Commit();
}

void CVxPathRenderer::UploadRamp(const SVxPathPaint& paint)
{
    std::uint8_t ramp[256 * 4];
    VxFillGradientRamp(paint.stops, true, ramp);
    if (m_ramp)
        m_context->UploadTextureImage(m_ramp.get(), ramp, sizeof(ramp), 0, 0, 256, 1, 0, 0);
}

bool CVxPathRenderer::EnsurePoolBuffers(const SDraw& draw)
{
    const std::uint32_t width = std::uint32_t(draw.width);
    const std::uint32_t height = std::uint32_t(draw.height);
    const bool composite = draw.aa && !m_implicitResolve;
    const std::uint32_t color = kColorRgba8 + std::uint32_t(draw.format);
    // Attachments of one pass must share a size where larger buffers are not allowed.
    if (composite && !m_largerBuffersAllowed)
        return m_pool.EnsureSlots({ kMultisampleStencil, color }, width, height, 0);
    if (!m_pool.Ensure(draw.aa ? kMultisampleStencil : kStencil, width, height, m_largerBuffersAllowed, 0))
        return false;
    return !composite || m_pool.Ensure(color, width, height, m_largerBuffersAllowed, 0);
}

void CVxPathRenderer::RecordStencilPass(CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh)
{
    const std::uint32_t targetFlags
        = draw.aa && m_implicitResolve ? std::uint32_t(QelRenderTargetImplicitMultisample) : 0u;
    CVxRefPtr<CQelGraphicsRenderTarget> target(CQelGraphicsRenderTarget::Create(
        std::vector<SQelColorAttachment>(), m_pool.Get(draw.aa ? kMultisampleStencil : kStencil), targetFlags));
    target->stencilLoadAction = QelLoadClear;
    target->clearStencil = 0;
    target->stencilStoreAction = QelStoreStore;
    commands.BeginGraphicsPass(target.get(), 0);
    setViewport(commands, draw.viewport);
    DrawStencilPass(commands, draw, mesh);
    commands.EndGraphicsPass();
}

bool CVxPathRenderer::RecordCoverPass(
    CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh, std::int32_t* resolvedRowOffset)
{
    const bool composite = draw.aa && !m_implicitResolve;
    CQelRenderBuffer* stencil = m_pool.Get(draw.aa ? kMultisampleStencil : kStencil);
    CVxRefPtr<CQelGraphicsRenderTarget> target;
    if (composite) {
        CVxGrowableTexture& resolved = m_resolveTextures[draw.format];
        if (!resolved.Ensure(std::uint32_t(draw.width), std::uint32_t(draw.height), false))
            return false;
        SQelColorAttachment attachment(m_pool.Get(kColorRgba8 + std::uint32_t(draw.format)));
        attachment.SetResolveTexture(resolved.Get());
        const SVxPathViewport& v = draw.viewport;
        attachment.SetResolveRegion(
            std::uint32_t(v.x), std::uint32_t(v.y), std::uint32_t(v.width), std::uint32_t(v.height));
        *resolvedRowOffset = attachment.GetResolveRowOffset();
        target.reset(CQelGraphicsRenderTarget::Create(attachment, stencil, 0));
        target->colorLoadAction = QelLoadClear;
        target->colorStoreAction = QelStoreDontCare;
    } else {
        SQelColorAttachment attachment(draw.target);
        std::uint32_t targetFlags = 0;
        if (draw.aa) {
            attachment.samples = std::uint8_t(m_maxSamples);
            targetFlags = QelRenderTargetImplicitMultisample;
        }
        target.reset(CQelGraphicsRenderTarget::Create(attachment, stencil, targetFlags));
        target->colorLoadAction = (draw.flags & VxPathDrawClear) ? QelLoadClear : QelLoadLoad;
    }
    std::memset(target->clearColor, 0, sizeof(target->clearColor));
    target->stencilLoadAction = QelLoadLoad;
    target->stencilStoreAction = QelStoreDontCare;
    commands.BeginGraphicsPass(target.get(), 0);
    setViewport(commands, draw.viewport);
    const bool scissor = !composite && (draw.flags & VxPathDrawKeepBorder);
    if (scissor)
        setBorderScissor(commands, draw.width, draw.height);
    DrawCoverPass(commands, draw, mesh, scissor);
    commands.EndGraphicsPass();
    return true;
}

void CVxPathRenderer::RecordComposite(CQelCommandBuffer& commands, const SDraw& draw, std::int32_t resolvedRowOffset)
{
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(draw.target), nullptr, 0));
    target->colorLoadAction = (draw.flags & VxPathDrawClear) ? QelLoadClear : QelLoadLoad;
    std::memset(target->clearColor, 0, sizeof(target->clearColor));
    commands.BeginGraphicsPass(target.get(), 0);
    setViewport(commands, draw.viewport);
    const bool scissor = (draw.flags & VxPathDrawKeepBorder) != 0;
    if (scissor)
        setBorderScissor(commands, draw.width, draw.height);
    const SVxPathViewport& v = draw.viewport;
    DrawResolvedTexture(commands, draw, m_resolveTextures[draw.format].Get(), scissor,
        { v.x, resolvedRowOffset + v.y, v.width, v.height });
    commands.EndGraphicsPass();
}

void CVxPathRenderer::DrawStencilPass(CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh)
{
    CQelGraphicsPipelineState* pipeline = GetColorPathPipeline(false, draw.aa, false, draw.blendMode, draw.format);
    if (!pipeline || !m_stencilBindings)
        return;
    CQelStd140Writer writer;
    writer.WriteMat4(draw.mvp.constData());
    const float white[4] = { 1, 1, 1, 1 };
    writer.WriteVec4(white);
    if (!upload(m_stencilUniforms.get(), writer))
        return;
    commands.SetGraphicsPipelineState(pipeline);
    commands.SetShaderResourceBindings(m_stencilBindings.get());
    DrawBatches(commands, mesh);
}

void CVxPathRenderer::DrawCoverPass(
    CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh, bool scissor)
{
    const SVxPathPaint& paint = *draw.paint;
    const bool solid = paint.kind == VxPathPaintSolid;
    CQelGraphicsPipelineState* pipeline = solid
        ? GetColorPathPipeline(true, draw.aa, scissor, draw.blendMode, draw.format)
        : GetGradientPathPipeline(true, draw.aa, scissor, draw.blendMode, draw.format);
    CQelShaderResourceBindings* bindings = solid ? m_colorBindings.get() : m_gradientBindings.get();
    if (!pipeline || !bindings)
        return;
    CQelStd140Writer writer;
    writer.WriteMat4(draw.mvp.constData());
    if (solid) {
        const SVxColor& c = paint.color;
        const float premultiplied[4] = { c.red * c.alpha, c.green * c.alpha, c.blue * c.alpha, c.alpha };
        writer.WriteVec4(premultiplied);
    } else {
        const float start[2] = { paint.gradientStart.x, paint.gradientStart.y };
        const float direction[2]
            = { paint.gradientEnd.x - paint.gradientStart.x, paint.gradientEnd.y - paint.gradientStart.y };
        writer.WriteVec2(start);
        writer.WriteVec2(direction);
        writer.WriteFloat(1.0f);
    }
    if (!upload(m_coverUniforms.get(), writer))
        return;
    commands.SetGraphicsPipelineState(pipeline);
    commands.SetShaderResourceBindings(bindings);
    DrawBatches(commands, mesh);
}

void CVxPathRenderer::DrawResolvedTexture(
    CQelCommandBuffer& commands, const SDraw& draw, CQelTexture* texture, bool scissor, const SVxPathViewport& area)
{
    CQelGraphicsPipelineState* pipeline = GetIdentityTexturePipeline(draw.blendMode, draw.format, scissor);
    CQelShaderResourceBindings* bindings = CompositeBindings(texture);
    if (!pipeline || !bindings || !m_quadVertices)
        return;
    CQelStd140Writer writer;
    writer.WriteFloat(1.0f);
    if (!upload(m_compositeUniforms.get(), writer))
        return;
    const float tw = float(texture->GetSize().width);
    const float th = float(texture->GetSize().height);
    const float left = float(area.x) / tw;
    const float right = float(area.x + area.width) / tw;
    const float top = float(area.y) / th;
    const float bottom = float(area.y + area.height) / th;
    const bool flipped = texture->IsFlipped() == 1;
    const float texCoords[4][2] = { { left, top }, { left, bottom }, { right, top }, { right, bottom } };
    float vertices[4][4];
    for (std::uint32_t i = 0; i < 4; ++i) {
        const float* corner = m_context->GetQuadCorner(i);
        vertices[i][0] = corner[0];
        vertices[i][1] = corner[1];
        vertices[i][2] = texCoords[i][0];
        vertices[i][3] = flipped ? 1 - texCoords[i][1] : texCoords[i][1];
    }
    if (!m_quadVertices->UploadData(0, vertices, sizeof(vertices)))
        return;
    commands.SetGraphicsPipelineState(pipeline);
    commands.SetShaderResourceBindings(bindings);
    const SQelVertexBufferEntry entry { m_quadVertices.get(), 0 };
    commands.SetVertexBuffers(&entry, 1, nullptr, 0, false);
    commands.Draw(4, 0, 1, 0);
}

void CVxPathRenderer::DrawBatches(CQelCommandBuffer& commands, const CVxPathMesh& mesh)
{
    for (const SVxPathMeshBatch& batch : mesh.Batches()) {
        const SQelVertexBufferEntry entry { batch.vertices.get(), 0 };
        commands.SetVertexBuffers(&entry, 1, batch.indices.get(), 0, false);
        commands.DrawIndexed(batch.indexCount, 0, 0, 1, 0);
    }
}

CQelShaderResourceBindings* CVxPathRenderer::CompositeBindings(CQelTexture* texture)
{
    if (m_compositeBindings && m_compositeTexture == texture)
        return m_compositeBindings.get();
    m_compositeBindings.reset();
    m_compositeTexture = texture;
    if (!texture || !m_compositeUniforms || !m_nearestSampler)
        return nullptr;
    m_compositeBindings
        = MakeBindings({ SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_compositeUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, m_nearestSampler.get()) });
    return m_compositeBindings.get();
}
