// One draw: the stencil pass that counts the fans' winding, the cover pass that paints where the
// count is not zero, and, for multisampling the driver does not resolve into textures, the
// composite of the resolved intermediate texture onto the target. Every pass is limited to the
// pixels the path's bounding box reaches: a software rasteriser otherwise pays for the whole
// frame in each of them.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxGraphicsPath.h"
#include "CVxPathMesh.h"
#include "CVxPathRenderer.h"
#include "CVxPathRenderer_p.h"
#include "QelRetain.h"
#include "QelTextureFormat.h"
#include "SQelResourceBinding.h"
#include "VxBlendModes.h"
#include "VxFillGradientRamp.h"
#include "VxPathDeviceArea.h"
#include "VxPathRendererPoolSlots_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace VxPathDrawSteps;

namespace {

// The matrix is column-major and path points have no z, so elements 3, 7 and 15 alone make
// clip-space w. The comparison is exact: true means w is 1 at every path point and no perspective
// divide changes it. A constant w of 2 answers false, which only costs the draw its cover box.
bool isAffine(const CVxMatrix4x4& mvp)
{
    const float* m = mvp.constData();
    return m[3] == 0 && m[7] == 0 && m[15] == 1;
}

// The most path units that one pixel spans in any direction under an affine mvp on the viewport,
// infinite or NaN where the map flattens the plane.
double pathUnitsPerPixel(const CVxMatrix4x4& mvp, const SVxPathViewport& viewport)
{
    const float* m = mvp.constData();
    // Clip space is 2 units wide, so half the viewport's size turns clip units into pixels. With
    // m[0] and m[5] at 0.0025 on an 800 by 800 viewport, a and d are 1 and the result is about
    // 1.41, where the exact answer is 1. It errs only upwards, by at most the square root of two.
    const double a = m[0] * (viewport.width / 2.0);
    const double b = m[4] * (viewport.width / 2.0);
    const double c = m[1] * (viewport.height / 2.0);
    const double d = m[5] * (viewport.height / 2.0);
    // The smaller singular value is at least the determinant over the Frobenius norm.
    return std::sqrt(a * a + b * b + c * c + d * d) / std::fabs(a * d - b * c);
}

// Where the mode blends, a transparent source leaves the target as it was. Mode 0, and modes whose
// equation the device lacks, replace it.
bool transparentSourceKeepsTarget(std::int32_t blendMode)
{
    if (blendMode == 0)
        return false;
    SQelBlendState blend;
    FillBlendStateForMode(blendMode, &blend);
    return blend.enable;
}

// The result is more than a yes or no: it is added to kColorRgba8 to pick the pool's colour slot,
// indexes m_resolveTextures and goes to the pipeline getters. Another format needs room in each of
// them. DrawPath gives up on -1 before any such use.
std::int32_t formatVariant(std::int32_t textureFormat)
{
    if (textureFormat == QelFormatRGBA8)
        return 0;
    return textureFormat == QelFormatRGBA16F ? 1 : -1;
}

} // namespace

// Zeroes the target through a command buffer of its own, committed before returning, so the clear
// is submitted ahead of anything the caller commits later. The viewport and the border flag play
// no part here.
void VxPathDrawSteps::clearTarget(CQelContext& context, CQelTexture* target)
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

// Fills one SDraw in stages: first what depends on the target and flags, then the matrix and the
// blending choices, then the area from PlanArea. The recording methods only read it, so all
// decisions have to be made before the first pass is recorded.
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
    // Borrowed from the caller, so the SDraw must not outlive this call.
    draw.paint = &paint;
    // Corner 0 is the quad's top left, as the texture coordinates in DrawResolvedTexture assume,
    // so the sign of its y tells which end of clip space is the top row on this device.
    draw.topClipY = m_context->GetQuadCorner(0)[1] < 0 ? -1.0f : 1.0f;
    if (!path || path->isEmpty()) {
        if (flags & VxPathDrawClear)
            clearTarget(*m_context, target);
        return;
    }
    // The path's transform is the right-hand factor and so applies to the points before the
    // projection.
    draw.mvp = transform.type() != CVxTransform::None ? projection * CVxMatrix4x4(transform) : projection;
    draw.composite = draw.aa && !m_implicitResolve;
    draw.replacing = !transparentSourceKeepsTarget(blendMode);
    // In a replacing mode the composite writes transparent pixels over the target too, so the
    // whole viewport changes, even where the path does not reach. This is also why an empty area
    // does not end such a draw below.
    draw.compositeViewport = draw.composite && draw.replacing;
    // A false answer comes before the target has been touched, so the stencil path can still do
    // the whole draw, clear included. It then plans the area again from the mesh's bounds.
    if (m_coverageMasks && DrawCoverageMask(draw, *path))
        return;
    const CVxPathMesh mesh(*this, viewport.width, viewport.height, projection, path);
    CVxPointF minimum;
    CVxPointF maximum;
    if (mesh.Bounds(&minimum, &maximum))
        PlanArea(draw, minimum, maximum);
    // Nothing can be drawn: only the clear asked for is left.
    if (draw.area.isEmpty() && !draw.compositeViewport) {
        if (flags & VxPathDrawClear)
            clearTarget(*m_context, target);
        return;
    }
    if (paint.kind == VxPathPaintLinearGradient)
        UploadRamp(paint);
    // The passes take their buffers from the pool without checking them, so this has to succeed
    // before anything is recorded.
    if (!EnsurePoolBuffers(draw))
        return;
    CVxRefPtr<CQelCommandBuffer> commands(m_context->CreateCommandBuffer());
    if (!commands)
        return;
    RecordStencilPass(*commands, draw, mesh);
    std::int32_t resolvedRowOffset = 0;
    // Without a resolve texture there is nothing to composite. The stencil pass is committed all
    // the same, and its buffer stays unmarked as zero, so the next draw clears it.
    if (RecordCoverPass(*commands, draw, mesh, &resolvedRowOffset) && draw.composite)
        RecordComposite(*commands, draw, resolvedRowOffset);
    commands->Commit();
}

// Sets the padded box in path units, whether that box may stand in for the fans when covering, and
// the pixel area that scissors both passes.
void CVxPathRenderer::PlanArea(SDraw& draw, const CVxPointF& minimum, const CVxPointF& maximum) const
{
    // A pixel or more on screen, and far more than rounding, so that no counted sample lies on the
    // box's edge.
    const float magnitude = std::max({ std::fabs(minimum.x), std::fabs(minimum.y), std::fabs(maximum.x),
        std::fabs(maximum.y), maximum.x - minimum.x, maximum.y - minimum.y });
    // For a path 1000 units across, starting at the origin, at one pixel per unit both ways, the
    // margin is about 1.41 + 0.1 = 1.51 units.
    const float margin = float(pathUnitsPerPixel(draw.mvp, draw.viewport)) + 1e-4f * magnitude;
    draw.boxMinimum = { minimum.x - margin, minimum.y - margin };
    draw.boxMaximum = { maximum.x + margin, maximum.y + margin };
    SVxPathViewport area = draw.viewport;
    // A box reaching behind the eye has no bounded image: the whole viewport. Under a perspective
    // the margin varies across the box, so the fans cover there.
    const bool bounded
        = VxPathDeviceArea(draw.boxMinimum, draw.boxMaximum, draw.mvp, draw.viewport, draw.topClipY, &area);
    // The margin comes from the matrix's linear part alone, which gives the pixel size only while
    // w is 1.
    draw.coverBox = bounded && isAffine(draw.mvp);
    // The viewport may reach past the target, but the scissor and the resolve region must not.
    area = area.intersected({ 0, 0, draw.width, draw.height });
    if (draw.flags & VxPathDrawKeepBorder)
        area = area.intersected(borderArea(draw.width, draw.height));
    draw.area = area;
}

void CVxPathRenderer::UploadRamp(const SVxPathPaint& paint)
{
    // One row of 256 four-byte texels. The ramp texture is shared, so each gradient draw
    // overwrites the last one's colours.
    std::uint8_t ramp[256 * 4];
    VxFillGradientRamp(paint.stops, true, ramp);
    if (m_ramp)
        m_context->UploadTextureImage(m_ramp.get(), ramp, sizeof(ramp), 0, 0, 256, 1, 0, 0);
}

bool CVxPathRenderer::EnsurePoolBuffers(const SDraw& draw)
{
    const std::uint32_t width = std::uint32_t(draw.width);
    const std::uint32_t height = std::uint32_t(draw.height);
    const bool composite = draw.composite;
    // The colour slots must follow one another in the order of formatVariant's results.
    const std::uint32_t color = kColorRgba8 + std::uint32_t(draw.format);
    // Attachments of one pass must share a size where larger buffers are not allowed.
    if (composite && !m_largerBuffersAllowed)
        return m_pool.EnsureSlots({ kMultisampleStencil, color }, width, height, 0);
    if (!m_pool.Ensure(draw.aa ? kMultisampleStencil : kStencil, width, height, m_largerBuffersAllowed, 0))
        return false;
    return !composite || m_pool.Ensure(color, width, height, m_largerBuffersAllowed, 0);
}

// Has no colour attachment: it only leaves counts in the stencil buffer for the cover pass to
// test.
void CVxPathRenderer::RecordStencilPass(CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh)
{
    const std::uint32_t targetFlags
        = draw.aa && m_implicitResolve ? std::uint32_t(QelRenderTargetImplicitMultisample) : 0u;
    const std::uint32_t slot = draw.aa ? kMultisampleStencil : kStencil;
    CQelRenderBuffer* stencil = m_pool.Get(slot);
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(std::vector<SQelColorAttachment>(), stencil, targetFlags));
    CVxRefPtr<CQelRenderBuffer>& zero = m_zeroStencils[slot];
    // The clear is skipped only if the last cover pass left this very buffer at zero.
    // m_zeroStencils holds a reference, so a buffer the pool has since replaced keeps its address
    // and a new one cannot be mistaken for it.
    target->stencilLoadAction = zero.get() == stencil ? QelLoadLoad : QelLoadClear;
    target->clearStencil = 0;
    // The cover pass is a separate pass and loads these counts, so they must be stored.
    target->stencilStoreAction = QelStoreStore;
    // Counts are left until the cover pass has drawn.
    zero.reset();
    commands.BeginGraphicsPass(target.get(), 0);
    setViewport(commands, draw.viewport);
    // The cover pass uses the same scissor. Counts written outside it would never be reset, and
    // the next draw would load them as if they were zero.
    setScissor(commands, draw.area);
    DrawStencilPass(commands, draw, mesh);
    commands.EndGraphicsPass();
}

// Returns false only if the resolve texture cannot be had, before a pass has begun. If the cover
// draw itself fails the answer is still true, as the pass has done its clear or resolve.
bool CVxPathRenderer::RecordCoverPass(
    CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh, std::int32_t* resolvedRowOffset)
{
    const std::uint32_t slot = draw.aa ? kMultisampleStencil : kStencil;
    CQelRenderBuffer* stencil = m_pool.Get(slot);
    CVxRefPtr<CQelGraphicsRenderTarget> target;
    if (draw.composite) {
        CVxGrowableTexture& resolved = m_resolveTextures[draw.format];
        if (!resolved.Ensure(std::uint32_t(draw.width), std::uint32_t(draw.height), false))
            return false;
        SQelColorAttachment attachment(m_pool.Get(kColorRgba8 + std::uint32_t(draw.format)));
        attachment.SetResolveTexture(resolved.Get());
        // The resolve covers just what RecordComposite will show: the viewport if all of it
        // changes, otherwise the path's area.
        const SVxPathViewport& v = draw.compositeViewport ? draw.viewport : draw.area;
        // The row offset is read after the region is set, and RecordComposite adds it to the rows
        // it samples.
        attachment.SetResolveRegion(
            std::uint32_t(v.x), std::uint32_t(v.y), std::uint32_t(v.width), std::uint32_t(v.height));
        *resolvedRowOffset = attachment.GetResolveRowOffset();
        target.reset(CQelGraphicsRenderTarget::Create(attachment, stencil, 0));
        target->colorLoadAction = QelLoadClear;
        // Once resolved, the samples are not needed again.
        target->colorStoreAction = QelStoreDontCare;
        // Only what is resolved needs clearing.
        const std::int32_t clearArea[4] = { v.x, v.y, v.width, v.height };
        std::copy(clearArea, clearArea + 4, target->clearArea);
    } else {
        SQelColorAttachment attachment(draw.target);
        std::uint32_t targetFlags = 0;
        if (draw.aa) {
            attachment.samples = std::uint8_t(m_maxSamples);
            targetFlags = QelRenderTargetImplicitMultisample;
        }
        target.reset(CQelGraphicsRenderTarget::Create(attachment, stencil, targetFlags));
        // The clear asked for is folded into this pass. When compositing, the target is not
        // attached here and BeginTargetPass does it instead.
        target->colorLoadAction = (draw.flags & VxPathDrawClear) ? QelLoadClear : QelLoadLoad;
    }
    std::memset(target->clearColor, 0, sizeof(target->clearColor));
    target->stencilLoadAction = QelLoadLoad;
    // Kept for the next draw, which finds the counts reset.
    target->stencilStoreAction = QelStoreStore;
    commands.BeginGraphicsPass(target.get(), 0);
    setViewport(commands, draw.viewport);
    setScissor(commands, draw.area);
    // Covering resets the counts, so the buffer is marked as zero only if something was drawn.
    // After a failure the mark stays empty and the next stencil pass clears.
    if (DrawCoverPass(commands, draw, mesh))
        m_zeroStencils[slot] = QelRetain(stencil);
    commands.EndGraphicsPass();
    return true;
}

// Leaves the pass open with the viewport set; the caller draws and must end it.
void CVxPathRenderer::BeginTargetPass(CQelCommandBuffer& commands, const SDraw& draw) const
{
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(draw.target), nullptr, 0));
    target->colorLoadAction = (draw.flags & VxPathDrawClear) ? QelLoadClear : QelLoadLoad;
    std::memset(target->clearColor, 0, sizeof(target->clearColor));
    commands.BeginGraphicsPass(target.get(), 0);
    setViewport(commands, draw.viewport);
}

void CVxPathRenderer::RecordComposite(CQelCommandBuffer& commands, const SDraw& draw, std::int32_t resolvedRowOffset)
{
    BeginTargetPass(commands, draw);
    const bool border = (draw.flags & VxPathDrawKeepBorder) != 0;
    // The quad spans the whole viewport. If only the path's area was resolved, the rest of the
    // texture holds nothing of this draw and has to be cut off.
    const bool scissor = !draw.compositeViewport || border;
    if (!draw.compositeViewport)
        setScissor(commands, draw.area);
    else if (border)
        setScissor(commands, borderArea(draw.width, draw.height));
    // Target pixels and resolved texels match one to one apart from the row offset: with a
    // viewport y of 10 and an offset of 24, sampling starts at row 34.
    const SVxPathViewport& v = draw.viewport;
    DrawResolvedTexture(commands, draw, m_resolveTextures[draw.format].Get(), scissor,
        { v.x, resolvedRowOffset + v.y, v.width, v.height });
    commands.EndGraphicsPass();
}

void CVxPathRenderer::DrawStencilPass(CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh)
{
    CQelGraphicsPipelineState* pipeline = GetColorPathPipeline(false, draw.aa, true, draw.blendMode, draw.format);
    if (!pipeline || !m_stencilBindings)
        return;
    CQelStd140Writer writer;
    writer.WriteMat4(draw.mvp.constData());
    // Fills the colour place in the uniform layout that solid covers share; with no colour
    // attachment it is never seen.
    const float white[4] = { 1, 1, 1, 1 };
    writer.WriteVec4(white);
    if (!upload(m_stencilUniforms.get(), writer))
        return;
    commands.SetGraphicsPipelineState(pipeline);
    commands.SetShaderResourceBindings(m_stencilBindings.get());
    DrawBatches(commands, mesh);
}

// True means that geometry was issued, which RecordCoverPass takes as proof that the counts are
// reset, so every failure has to return false.
bool CVxPathRenderer::DrawCoverPass(CQelCommandBuffer& commands, const SDraw& draw, const CVxPathMesh& mesh)
{
    const SVxPathPaint& paint = *draw.paint;
    const bool solid = paint.kind == VxPathPaintSolid;
    CQelGraphicsPipelineState* pipeline = solid
        ? GetColorPathPipeline(true, draw.aa, true, draw.blendMode, draw.format)
        : GetGradientPathPipeline(true, draw.aa, true, draw.blendMode, draw.format);
    CQelShaderResourceBindings* bindings = solid ? m_colorBindings.get() : m_gradientBindings.get();
    if (!pipeline || !bindings)
        return false;
    CQelStd140Writer writer;
    writer.WriteMat4(draw.mvp.constData());
    if (solid) {
        const SVxColor& c = paint.color;
        // Colours are premultiplied: red 1 at alpha 0.5 is written as 0.5, 0, 0, 0.5.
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
        return false;
    commands.SetGraphicsPipelineState(pipeline);
    commands.SetShaderResourceBindings(bindings);
    // Two triangles replace all the fans. If the box cannot be uploaded, the fans below still
    // cover.
    if (draw.coverBox && DrawBox(commands, draw))
        return true;
    // Fans overlap, but the first triangle to paint a pixel resets its count, so later ones fail
    // the test and do not blend twice.
    DrawBatches(commands, mesh);
    return true;
}

bool CVxPathRenderer::DrawBox(CQelCommandBuffer& commands, const SDraw& draw)
{
    const CVxPointF& low = draw.boxMinimum;
    const CVxPointF& high = draw.boxMaximum;
    // Corners are in path units, since the shader applies the matrix. Their order has to suit the
    // six indices in m_boxIndices.
    const CVxPointF corners[4] = { low, { high.x, low.y }, { low.x, high.y }, high };
    if (!m_boxVertices || !m_boxIndices || !m_boxVertices->UploadData(0, corners, std::int32_t(sizeof(corners))))
        return false;
    const SQelVertexBufferEntry entry { m_boxVertices.get(), 0 };
    commands.SetVertexBuffers(&entry, 1, m_boxIndices.get(), 0, false);
    commands.DrawIndexed(6, 0, 0, 1, 0);
    return true;
}

void CVxPathRenderer::DrawResolvedTexture(
    CQelCommandBuffer& commands, const SDraw& draw, CQelTexture* texture, bool scissor, const SVxPathViewport& area)
{
    CQelGraphicsPipelineState* pipeline = GetIdentityTexturePipeline(draw.blendMode, draw.format, scissor);
    CQelShaderResourceBindings* bindings = CompositeBindings(texture);
    // A null texture gives null bindings, so this check also guards the size queries below.
    if (!pipeline || !bindings || !m_quadVertices)
        return;
    CQelStd140Writer writer;
    writer.WriteFloat(1.0f);
    if (!upload(m_compositeUniforms.get(), writer))
        return;
    const float tw = float(texture->GetSize().width);
    const float th = float(texture->GetSize().height);
    // Divides by the texture's own size, as a growable texture can be larger than the target:
    // columns 100 to 300 of 1000 become 0.1 to 0.3.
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
        // A flipped texture stores its rows bottom up, so 0.25 from the top is read at 0.75.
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

// Used for both counting and covering, so without the box the same triangles reach the same
// pixels. The pipeline and bindings must already be set.
void CVxPathRenderer::DrawBatches(CQelCommandBuffer& commands, const CVxPathMesh& mesh)
{
    for (const SVxPathMeshBatch& batch : mesh.Batches()) {
        const SQelVertexBufferEntry entry { batch.vertices.get(), 0 };
        commands.SetVertexBuffers(&entry, 1, batch.indices.get(), 0, false);
        commands.DrawIndexed(batch.indexCount, 0, 0, 1, 0);
    }
}

// Keeps bindings for one texture at a time; a draw in the other format, or a resolve texture that
// was replaced, rebuilds them.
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
