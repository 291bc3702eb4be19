// The glyph passes: their uniforms, their textures and the quadrilateral each draws.
#include "CQelContext.h"
#include "CVxGlyphLayerRenderer.h"
#include "CVxMatrix4x4.h"
#include "QelTextureFormat.h"

namespace {

std::int32_t variantOffset(int variant)
{
    return variant != 0 ? 1 : 0;
}

bool isFlipped(const CQelTexture* texture)
{
    return texture && texture->IsFlipped() == 1;
}

void writePremultiplied(CQelStd140Writer& writer, const SVxColor& c)
{
    const float premultiplied[4] = { c.red * c.alpha, c.green * c.alpha, c.blue * c.alpha, c.alpha };
    writer.WriteVec4(premultiplied);
}

// The gradient runs from start to end in mask texture coordinates whose s axis is stretched by the
// mask's aspect ratio, so that its direction keeps its angle on a mask that is not square.
void writeGradient(CQelStd140Writer& writer, const CVxRectF& maskRect, const CVxPointF& start, const CVxPointF& end)
{
    const float a = maskRect.height != 0 ? maskRect.width / maskRect.height : 1;
    const float startPoint[2] = { start.x * a, start.y };
    const float direction[2] = { (end.x - start.x) * a, end.y - start.y };
    writer.WriteVec2(startPoint);
    writer.WriteVec2(direction);
    writer.WriteFloat(a);
}

} // namespace

void CVxGlyphLayerRenderer::PlainPass(std::int32_t slot, CQelTexture* target, const CVxRectF& viewRect,
    const SVxColor* clearColor, const CQelStd140Writer& uniforms, CQelTexture* mask, const CVxRectF& maskRect,
    CQelTexture* second, const CVxRectF* imageRect)
{
    CQelGraphicsPipelineState* pipeline = GetPipeline(slot);
    SetProjection(viewRect);
    // Uniforms that do not reach the buffer leave the previous pass's values.
    if (m_fragmentUniforms)
        m_fragmentUniforms->UploadData(0, uniforms.Data(), std::int32_t(uniforms.Offset() - uniforms.BaseOffset()));
    SQuad quad { maskRect, { { maskRect, isFlipped(mask) } } };
    std::vector<std::pair<CQelTexture*, CQelSampler*>> textures { { mask, clampSampler(0) } };
    if (imageRect) {
        quad.covers.push_back({ *imageRect, isFlipped(second) });
        textures.push_back({ second, ImageSampler(false) });
    } else if (slot >= VxGlyphGradientPipeline && slot <= VxGlyphGradientBlendedPipeline) {
        textures.push_back({ second, clampSampler(1) });
    }
    const SVxColor transparent { 0, 0, 0, 0 };
    RunPass(pipeline, target, clearColor ? ClearContent : KeepContent, clearColor ? *clearColor : transparent, quad,
        PassBindings(textures));
}

void CVxGlyphLayerRenderer::OpPass(std::int32_t slot, CQelTexture* target, const CVxRectF& viewRect, bool clearFirst,
    const CQelStd140Writer& uniforms, CQelTexture* mask1, const CVxRectF& mask1Rect, CQelTexture* mask2,
    const CVxRectF& mask2Rect, CQelTexture* third, const CVxRectF* imageRect)
{
    CQelGraphicsPipelineState* pipeline = GetPipeline(slot);
    SetProjection(viewRect);
    if (m_fragmentUniforms)
        m_fragmentUniforms->UploadData(0, uniforms.Data(), std::int32_t(uniforms.Offset() - uniforms.BaseOffset()));
    SQuad quad { mask2Rect, { { mask1Rect, isFlipped(mask1) }, { mask2Rect, isFlipped(mask2) } } };
    std::vector<std::pair<CQelTexture*, CQelSampler*>> textures { { mask1, clampSampler(0) },
        { mask2, clampSampler(1) } };
    if (imageRect) {
        quad.covers.push_back({ *imageRect, isFlipped(third) });
        textures.push_back({ third, ImageSampler(true) });
    } else if (slot == VxGlyphGradientOpPipeline) {
        textures.push_back({ third, clampSampler(2) });
    }
    RunPass(pipeline, target, clearFirst ? ClearContent : KeepContent, SVxColor { 0, 0, 0, 0 }, quad,
        PassBindings(textures));
}

void CVxGlyphLayerRenderer::DrawColorGlyph(CQelTexture* target, const CVxRectF& viewRect, const SVxColor* clearColor,
    int variant, CQelTexture* mask, const CVxRectF& maskRect, const SVxColor& color)
{
    CQelStd140Writer uniforms;
    writePremultiplied(uniforms, color);
    PlainPass(VxGlyphColorPipeline + variantOffset(variant), target, viewRect, clearColor, uniforms, mask, maskRect,
        nullptr, nullptr);
}

void CVxGlyphLayerRenderer::DrawGradientGlyph(CQelTexture* target, const CVxRectF& viewRect, const SVxColor* clearColor,
    int variant, CQelTexture* mask, const CVxRectF& maskRect, CQelTexture* gradient, const CVxPointF& start,
    const CVxPointF& end)
{
    CQelStd140Writer uniforms;
    writeGradient(uniforms, maskRect, start, end);
    PlainPass(VxGlyphGradientPipeline + variantOffset(variant), target, viewRect, clearColor, uniforms, mask, maskRect,
        gradient, nullptr);
}

void CVxGlyphLayerRenderer::DrawImageGlyph(CQelTexture* target, const CVxRectF& viewRect, const SVxColor* clearColor,
    int variant, CQelTexture* mask, const CVxRectF& maskRect, CQelTexture* image, const CVxRectF& imageRect)
{
    CQelStd140Writer uniforms;
    uniforms.WriteInt(m_supportNpotTexture ? 1 : 0);
    PlainPass(VxGlyphImagePipeline + variantOffset(variant), target, viewRect, clearColor, uniforms, mask, maskRect,
        image, &imageRect);
}

void CVxGlyphLayerRenderer::DrawColorMaskGlyph(CQelTexture* target, const CVxRectF& viewRect,
    const SVxColor* clearColor, int variant, CQelTexture* mask, const CVxRectF& maskRect, CQelTexture* image,
    const CVxRectF& imageRect, const SVxColor& color)
{
    CQelStd140Writer uniforms;
    writePremultiplied(uniforms, color);
    uniforms.WriteInt(m_supportNpotTexture ? 1 : 0);
    PlainPass(VxGlyphColorMaskPipeline + variantOffset(variant), target, viewRect, clearColor, uniforms, mask, maskRect,
        image, &imageRect);
}

void CVxGlyphLayerRenderer::DrawColorGlyphOp(CQelTexture* target, const CVxRectF& viewRect, bool clearFirst,
    CQelTexture* mask1, const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp,
    const SVxColor& color)
{
    CQelStd140Writer uniforms;
    writePremultiplied(uniforms, color);
    uniforms.WriteInt(glyphOp);
    OpPass(VxGlyphColorOpPipeline, target, viewRect, clearFirst, uniforms, mask1, mask1Rect, mask2, mask2Rect, nullptr,
        nullptr);
}

void CVxGlyphLayerRenderer::DrawGradientGlyphOp(CQelTexture* target, const CVxRectF& viewRect, bool clearFirst,
    CQelTexture* mask1, const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp,
    CQelTexture* gradient, const CVxPointF& start, const CVxPointF& end)
{
    CQelStd140Writer uniforms;
    writeGradient(uniforms, mask1Rect, start, end);
    uniforms.WriteInt(glyphOp);
    OpPass(VxGlyphGradientOpPipeline, target, viewRect, clearFirst, uniforms, mask1, mask1Rect, mask2, mask2Rect,
        gradient, nullptr);
}

void CVxGlyphLayerRenderer::DrawImageGlyphOp(CQelTexture* target, const CVxRectF& viewRect, bool clearFirst,
    CQelTexture* mask1, const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp,
    CQelTexture* image, const CVxRectF& imageRect)
{
    CQelStd140Writer uniforms;
    uniforms.WriteInt(m_supportNpotTexture ? 1 : 0);
    uniforms.WriteInt(glyphOp);
    OpPass(VxGlyphImageOpPipeline, target, viewRect, clearFirst, uniforms, mask1, mask1Rect, mask2, mask2Rect, image,
        &imageRect);
}

void CVxGlyphLayerRenderer::DrawColorMaskGlyphOp(CQelTexture* target, const CVxRectF& viewRect, bool clearFirst,
    CQelTexture* mask1, const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp,
    CQelTexture* image, const CVxRectF& imageRect, const SVxColor& color)
{
    CQelStd140Writer uniforms;
    writePremultiplied(uniforms, color);
    uniforms.WriteInt(m_supportNpotTexture ? 1 : 0);
    uniforms.WriteInt(glyphOp);
    OpPass(VxGlyphColorMaskOpPipeline, target, viewRect, clearFirst, uniforms, mask1, mask1Rect, mask2, mask2Rect,
        image, &imageRect);
}

void CVxGlyphLayerRenderer::DrawGlyphShadow(
    CQelTexture* target, const CVxRectF& layerRect, CQelTexture* layerTexture, int variant, float opacity)
{
    CQelGraphicsPipelineState* pipeline = GetPipeline(VxGlyphShadowPipeline + variantOffset(variant));
    CQelStd140Writer uniforms;
    uniforms.WriteFloat(opacity);
    if (m_fragmentUniforms)
        m_fragmentUniforms->UploadData(0, uniforms.Data(), std::int32_t(uniforms.Offset() - uniforms.BaseOffset()));
    const SQuad quad { layerRect, { { layerRect, isFlipped(layerTexture) } } };
    RunPass(pipeline, target, variant == 0 ? ClearContent : KeepContent, SVxColor { 0, 0, 0, 0 }, quad,
        PassBindings({ { layerTexture, clampSampler(0) } }));
}

CVxRefPtr<CQelTexture> CVxGlyphLayerRenderer::ShrinkGlyphMask(
    CQelTexture* mask, const CVxRectF& maskRect, float shift, float rasterScale)
{
    // Without its program the new texture would hold nothing; the caller keeps the mask instead.
    CQelGraphicsPipelineState* pipeline = GetPipeline(VxGlyphShrinkPipeline);
    if (!mask || !m_context || !pipeline || !m_shrinkUniforms || !(rasterScale > 0))
        return {};
    CVxRefPtr<CQelTexture> shrunk(m_context->CreateTexture(QelFormatRGBA8, mask->GetSize(), 1, QelTextureRenderTarget));
    if (!shrunk || !shrunk->IsValid())
        return {};
    const float d = shift / rasterScale;
    CVxMatrix4x4 projection;
    if (const CVxMatrix4x4* base = m_context->GetCorrectionMatrix())
        projection = *base;
    projection.ortho(maskRect.x, maskRect.x + maskRect.width, maskRect.y + maskRect.height, maskRect.y, -1, 1);
    CQelStd140Writer uniforms;
    uniforms.WriteMat4(projection.constData());
    uniforms.WriteFloat(maskRect.width != 0 ? -(d / maskRect.width) : 0);
    const float down = maskRect.height != 0 ? d / maskRect.height : 0;
    uniforms.WriteFloat(isFlipped(mask) ? down : -down);
    if (!m_shrinkUniforms->UploadData(0, uniforms.Data(), std::int32_t(uniforms.Offset() - uniforms.BaseOffset())))
        return {};
    const SQuad quad { maskRect, { { maskRect, isFlipped(mask) } } };
    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_shrinkUniforms.get()),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, mask, clampSampler(0)),
    };
    RunPass(pipeline, shrunk.get(), UndefinedContent, SVxColor { 0, 0, 0, 0 }, quad, bindings);
    return shrunk;
}
