// One glyph's layer or shadow onto the frame: opacity, colour shift, karaoke, image-fill mask, the
// program of its fill mode, and an offscreen pass for animated blur.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CVxTextRenderer.h"
#include "CVxTransform.h"
#include "EVxTextAnimProperty.h"
#include "QelTextureFormat.h"
#include "SVxTextDrawState_p.h"
#include "VxGlyphColorShift.h"
#include "VxGlyphFillGeometry.h"
#include "VxGlyphLayerRendering.h"

#include <algorithm>
#include <cmath>

namespace {

using Span = CVxTextLayout::Span;

// The value of the glyph's span of that opacity kind; 1 without one.
template <typename OpacitySpan> float opacitySpanValue(const CVxTextLayoutSpanList* spans, const SVxTextGlyphInfo& glyph)
{
    const Span* span = spans ? spans->glyphSpan(glyph, OpacitySpan::kType) : nullptr;
    return span ? static_cast<const OpacitySpan*>(span)->value() : 1.0f;
}

bool upsideDown(const CQelTexture* texture)
{
    return texture && texture->IsFlipped() == 1;
}

// The mask's edges at the reveal's progress: nothing shows at 0, everything at 1.
void maskEdges(const SVxTextFillStyle& style, float& lower, float& upper)
{
    const float width = std::max(style.border, 0.001f);
    lower = (width + 1) * style.progress - width;
    upper = lower + width;
}

bool endsWithCaf(const CVxString& path)
{
    return path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase);
}

// A point of a quad (scene units) in the quad's texture coordinates.
CVxPointF quadTexCoord(const CVxPointF& point, const SVxRectF& quad, const CQelTexture* texture)
{
    const float u = (point.x - quad.left) / (quad.right - quad.left);
    const float v = (point.y - quad.bottom) / (quad.top - quad.bottom);
    return { u, upsideDown(texture) ? v : 1 - v };
}

// Adds a colour quad on the frame to the pass's batch; false when the caller must draw it itself.
bool batchColorQuad(SVxTextDrawState& state, const SVxTextGlyphItem& item, const CVxRefPtr<CQelTexture>& glyphMask,
    const SVxRectF& quad, const SVxColor& color, const CVxMatrix4x4& mvp)
{
    return !item.transient && state.batch->Add(glyphMask, quad, color, mvp, state.params->rgbGain);
}

} // namespace

float CVxTextRenderer::GlyphOpacity(const SVxTextGlyphItem& item, std::int32_t part, bool useSecondaryColor) const
{
    const CVxTextLayoutSpanList* spans = m_layout->spanList();
    float opacity = opacitySpanValue<CVxTextLayout::OpacitySpan>(spans, item.info);
    if (part == ShadowPart)
        opacity *= opacitySpanValue<CVxTextLayout::ShadowOpacitySpan>(spans, item.info);
    else if (useSecondaryColor)
        opacity *= opacitySpanValue<CVxTextLayout::OutlineOpacitySpan>(spans, item.info);
    else
        opacity *= opacitySpanValue<CVxTextLayout::BodyOpacitySpan>(spans, item.info);
    if (const SVxGlyphAnimState* state = m_evaluator ? m_evaluator->find(item.key) : nullptr)
        opacity *= state->value(VxTextAnimOpacity, 1);
    return opacity;
}

void CVxTextRenderer::MapTextMask(
    CQelTexture* texture, const SVxRectF& quad, const SVxTextFillStyle& style, SVxTextMaskState& mask) const
{
    mask.texture = style.image.get();
    maskEdges(style, mask.lowerEdge, mask.upperEdge);
    const SVxRectF box = sceneRect(m_layout->boundingRect());
    const CVxPointF corners[4]
        = { { quad.left, quad.top }, { quad.left, quad.bottom }, { quad.right, quad.top }, { quad.right, quad.bottom } };
    if (style.image) {
        for (int i = 0; i < 4; ++i) {
            mask.texCoords[std::size_t(i)] = { (corners[i].x - box.left) / (box.right - box.left),
                (corners[i].y - box.bottom) / (box.top - box.bottom) };
        }
    } else {
        mask.texCoords = { CVxPointF { 0, 1 }, CVxPointF { 0, 0 }, CVxPointF { 1, 1 }, CVxPointF { 1, 0 } };
    }
    const bool flipped = upsideDown(style.image ? style.image.get() : texture);

    if (style.intuitiveTransform) {
        const float aspect = (box.right - box.left) / (box.top - box.bottom);
        const bool plain = style.scaleX == 1 && style.scaleY == 1 && style.rotationZ == 0 && style.transX == 0
            && style.transY == 0;
        CVxTransform placement;
        if (!plain) {
            placement.translate(aspect * style.transX + (style.anchorX - 0.5f) * aspect, (style.anchorY - 0.5f) + style.transY);
            if (std::fabs(style.rotationZ) > 0.001f)
                placement.rotate(style.rotationZ);
            placement.scale(style.scaleX, style.scaleY);
            placement.translate(-(style.anchorX - 0.5f) * aspect, -(style.anchorY - 0.5f));
            placement = placement.inverted();
        }
        for (CVxPointF& uv : mask.texCoords) {
            if (plain) {
                uv.y = flipped ? uv.y : 1 - uv.y;
                continue;
            }
            const CVxPointF p = placement.map(CVxPointF { (uv.x - 0.5f) * aspect, uv.y - 0.5f });
            uv = { p.x / aspect + 0.5f, flipped ? p.y + 0.5f : 1 - (p.y + 0.5f) };
        }
        return;
    }
    const float transY = flipped ? -style.transY : style.transY;
    const float rotation = flipped ? -style.rotationZ : style.rotationZ;
    CVxTransform placement = CVxTransform::fromTranslate(style.transX + style.anchorX, transY + style.anchorY);
    if (std::fabs(rotation) > 0.001f)
        placement.rotate(rotation);
    placement.scale(style.scaleX, style.scaleY);
    placement.translate(-style.anchorX, -style.anchorY);
    if (!flipped) {
        placement.translate(0, 1);
        placement.scale(1, -1);
    }
    for (CVxPointF& uv : mask.texCoords)
        uv = placement.map(uv);
}

bool CVxTextRenderer::karaokeFor(const SVxTextDrawState& state, const SVxTextGlyphItem& item,
    const CVxTextLayerDesc& layers, std::int32_t layerIndex, const SVxTextLayer& layer, SVxKaraokeState& karaoke) const
{
    const SVxTextFillStyle* style = state.params->fillStyle;
    if (!style || !style->karaoke || item.info.isDecoration)
        return false;
    if (style->renderOnLastLayer && layerIndex != std::int32_t(layers.layers().size()) - 1)
        return false;
    karaoke.solid = style->opaqueFill;
    const SVxTextGlyphIndex& index = m_layout->getGlyphIndex();
    const SVxTextGlyphEntry* entry = index.find(item.key);
    karaoke.progress = 0;
    if (entry && !index.glyphs.empty()) {
        const float n = float(index.glyphs.size());
        const float start = float(entry->glyphNumber) / n;
        const float end = float(entry->glyphNumber + 1) / n;
        const float progress = style->karaokeProgress;
        karaoke.progress = progress < start ? 0 : progress < end ? (progress - start) / (end - start) : 1;
    }
    const bool outline = layer.component == SVxTextLayer::Outline || layer.component == SVxTextLayer::BodyAndOutline;
    const SVxColor& highlight
        = outline && style->secondaryOutlineColorSet ? style->secondaryOutlineColor : style->secondaryColor;
    const SVxColor& base = layer.fillMode == SVxTextLayer::GradientFill && !layer.gradientStops.empty()
        ? layer.gradientStops.front().color
        : layer.color;
    karaoke.red = highlight.red - base.red;
    karaoke.green = highlight.green - base.green;
    karaoke.blue = highlight.blue - base.blue;
    return true;
}

CVxRefPtr<CQelTexture> CVxTextRenderer::FindFillImage(const SVxTextDrawState& state,
    const SVxGlyphFillResources& fill, const SVxTextGlyphItem& item, std::int32_t layerIndex) const
{
    if (!state.params->imageResolver)
        return {};
    CVxString path;
    std::int32_t frame = 0;
    state.params->imageResolver(item.info.spanIndex[0], layerIndex, item.info.segmentOrdinal, path, frame);
    if (path.isEmpty())
        return {};
    if (endsWithCaf(path)) {
        const auto found = fill.cafTextures.find(VxCafFrameKey(path, frame));
        return found == fill.cafTextures.end() ? CVxRefPtr<CQelTexture>() : found->second;
    }
    const auto found = fill.imageTextures.find(path);
    return found == fill.imageTextures.end() ? CVxRefPtr<CQelTexture>() : found->second;
}

void CVxTextRenderer::OffscreenSize(const SVxTextDrawState& state, const SVxRectF& box, SQelSize& size,
    SVxRectF& offscreenBox, float& pixelsPerUnit) const
{
    const float perUnit = state.cache->rasterScale() / m_positioner->scale();
    const float boxWidth = box.right - box.left;
    const float boxHeight = box.top - box.bottom;
    float width = std::ceil(boxWidth * perUnit);
    float height = std::ceil(boxHeight * perUnit);
    const float limit = float(state.resources->maxTextureSize());
    if (width > limit || height > limit) {
        const float ratio = std::min(limit / height, limit / width);
        width = std::floor(width * ratio + 0.5f);
        height = std::floor(height * ratio + 0.5f);
    }
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    size = { std::int32_t(width), std::int32_t(height) };
    pixelsPerUnit = height / boxHeight;
    offscreenBox = { box.left, box.bottom + height / pixelsPerUnit, box.left + width / pixelsPerUnit, box.bottom };
}

template <typename Drawing>
bool CVxTextRenderer::drawBlurred(
    SVxTextDrawState& state, const SVxRectF& box, float blur, const CVxMatrix4x4& mvp, float opacity, const Drawing& draw)
{
    SQelSize size {};
    SVxRectF offscreen {};
    float pixelsPerUnit = 1;
    OffscreenSize(state, box, size, offscreen, pixelsPerUnit);
    CQelContext* context = state.resources->context();
    if (!context)
        return false;
    CVxRefPtr<CQelTexture> sharp(context->CreateTexture(QelFormatRGBA8, size, 1, QelTextureRenderTarget));
    CVxRefPtr<CQelTexture> soft(context->CreateTexture(QelFormatRGBA8, size, 1, QelTextureRenderTarget));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!sharp || !soft || !commands)
        return false;
    CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(sharp.get()), nullptr, 0));
    renderTarget->colorLoadAction = QelLoadClear;
    commands->BeginGraphicsPass(renderTarget.get(), 0);
    const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
    commands->SetViewport(viewport);
    CVxMatrix4x4 projection;
    projection.ortho(offscreen.left, offscreen.right, offscreen.bottom, offscreen.top, -1, 1);
    SVxTextRenderTarget target = state.target;
    target.commandBuffer = commands.get();
    target.x0 = 0;
    target.y0 = 0;
    target.x1 = std::int32_t(size.width) - 1;
    target.y1 = std::int32_t(size.height) - 1;
    target.blendMode = 0;
    draw(target, projection);
    commands->EndGraphicsPass();
    commands->Commit();
    if (!BlurGlyphTexture(sharp.get(), soft.get(), pixelsPerUnit * blur, false, state.resources->host()))
        return false;
    SVxTextMaskState mask;
    const SVxTextFillStyle* style = state.params->fillStyle;
    const bool masked = style && style->imageFill;
    if (masked)
        MapTextMask(soft.get(), offscreen, *style, mask);
    DrawTextureQuad(*state.resources, state.target, soft.get(), offscreen, state.target.blendMode, state.targetKind,
        mvp, nullptr, masked ? &mask : nullptr, opacity, state.params->rgbGain);
    return true;
}

void CVxTextRenderer::drawLayerQuad(SVxTextDrawState& state, const SVxTextRenderTarget& target,
    const SVxGlyphFillResources& fill, const SVxTextGlyphItem& item, const SVxTextLayer& layer,
    std::int32_t layerIndex, const SVxGlyphLayerImage& image, const SVxRectF& quad, int blendMode, int targetKind,
    const CVxMatrix4x4& mvp, const SVxKaraokeState* karaoke, const SVxTextMaskState* mask, float opacity,
    float rgbGain)
{
    CVxTextRenderResources& resources = *state.resources;
    CQelTexture* texture = image.texture.get();
    if (item.info.isColorGlyph || image.colored) {
        DrawTextureQuad(resources, target, texture, quad, blendMode, targetKind, mvp, karaoke, mask, opacity, rgbGain);
        return;
    }
    switch (layer.fillMode) {
    case SVxTextLayer::ColorFill: {
        SVxColor color = layer.color;
        color.alpha *= opacity;
        DrawColorQuad(resources, target, texture, quad, color, blendMode, targetKind, mvp, karaoke, mask, rgbGain);
        return;
    }
    case SVxTextLayer::GradientFill: {
        const auto ramp = fill.gradientRamps.find(layer.gradientStops);
        if (ramp == fill.gradientRamps.end())
            return;
        const CVxRectF box = GradientFillBox(item.info, image.outlineInset);
        const auto [start, end] = GradientEndpoints(box, layer.gradientAngle);
        const CVxPointF from = quadTexCoord(m_positioner->mapPoint(start), quad, texture);
        const CVxPointF to = quadTexCoord(m_positioner->mapPoint(end), quad, texture);
        DrawGradientQuad(resources, target, texture, quad, ramp->second.get(), from, to, blendMode, targetKind, mvp,
            karaoke, mask, opacity, rgbGain);
        return;
    }
    case SVxTextLayer::ImageFill:
    case SVxTextLayer::MaskFill: {
        const CVxRefPtr<CQelTexture> fillImage = FindFillImage(state, fill, item, layerIndex);
        if (!fillImage)
            return;
        const SVxRectF imageBox = sceneRect(ImageFillRect(fillImage.get(), item.info, image.outlineInset));
        const SVxColor maskColor = layer.color;
        DrawImageQuad(resources, target, texture, quad, fillImage.get(), imageBox,
            layer.fillMode == SVxTextLayer::MaskFill ? &maskColor : nullptr, blendMode, targetKind, mvp, karaoke,
            mask, opacity, rgbGain);
        return;
    }
    default:
        return;
    }
}

void CVxTextRenderer::DrawLayerImage(SVxTextDrawState& state, const SVxGlyphFillResources& fill,
    const SVxTextGlyphItem& item, const CVxTextLayerDesc& layers, std::int32_t layerIndex,
    const SVxGlyphLayerImage& image)
{
    const SVxTextRenderParams& params = *state.params;
    const SVxRectF quad = sceneRect(image.rect);
    SVxTextLayer layer = layers.layers()[std::size_t(layerIndex)];
    if (layers.adjustColor()) {
        if (const SVxColor* color = FindGlyphColorOverride(item.key, &state.overrides, layers, layer))
            ShiftLayerColors(layer, HsvDifference(*color, layers.baseColor()));
    }
    const float opacity = layer.opacity * (layer.useSecondaryColor ? params.outlineOpacity : params.bodyOpacity)
        * GlyphOpacity(item, FillPart, layer.useSecondaryColor);
    SVxKaraokeState karaoke;
    const bool highlighted = karaokeFor(state, item, layers, layerIndex, layer, karaoke);
    const SVxTextFillStyle* style = params.fillStyle;
    const bool masked = style && style->imageFill;
    const CVxMatrix4x4 mvp = state.projection * item.fillTransform;

    const float blur = glyphBlur(item.key);
    const bool blurred = blur / m_positioner->scale() * state.cache->rasterScale() >= 1;
    if (!blurred && !highlighted && !masked && !item.info.isColorGlyph && !image.colored
        && layer.fillMode == SVxTextLayer::ColorFill) {
        SVxColor color = layer.color;
        color.alpha *= opacity;
        if (batchColorQuad(state, item, image.texture, quad, color, mvp))
            return;
    }
    state.batch->Flush();
    if (blurred) {
        const SVxRectF box { quad.left - blur, quad.top + blur, quad.right + blur, quad.bottom - blur };
        drawBlurred(state, box, blur, mvp, opacity, [&](const SVxTextRenderTarget& target, const CVxMatrix4x4& flat) {
            drawLayerQuad(state, target, fill, item, layer, layerIndex, image, quad, 0, 0, flat,
                highlighted ? &karaoke : nullptr, nullptr, 1, 1);
        });
        return;
    }
    SVxTextMaskState mask;
    if (masked)
        MapTextMask(image.texture.get(), quad, *style, mask);
    drawLayerQuad(state, state.target, fill, item, layer, layerIndex, image, quad, state.target.blendMode,
        state.targetKind, mvp, highlighted ? &karaoke : nullptr, masked ? &mask : nullptr, opacity, params.rgbGain);
}

void CVxTextRenderer::DrawShadowImage(SVxTextDrawState& state, const SVxTextGlyphItem& item, const SVxCachedGlyph& glyph)
{
    const SVxTextRenderParams& params = *state.params;
    const SVxRectF box = sceneRect(glyph.shadowRect);
    const float opacity = GlyphOpacity(item, ShadowPart, false) * params.bodyOpacity;
    const CVxMatrix4x4 mvp = state.projection * item.shadowTransform;
    const SVxColor& shadowColor = params.shadow->color;
    const SVxTextFillStyle* style = params.fillStyle;
    const bool masked = style && style->imageFill;
    const float blur = glyphBlur(item.key);
    const bool blurred = blur / m_positioner->scale() * state.cache->rasterScale() >= 1;
    if (!blurred && !masked) {
        SVxColor color = shadowColor;
        color.alpha *= opacity;
        if (batchColorQuad(state, item, glyph.shadowTexture, box, color, mvp))
            return;
    }
    state.batch->Flush();
    if (blurred) {
        drawBlurred(state, box, blur, mvp, opacity, [&](const SVxTextRenderTarget& target, const CVxMatrix4x4& flat) {
            DrawColorQuad(*state.resources, target, glyph.shadowTexture.get(), box, shadowColor, 0, 0, flat, nullptr,
                nullptr, 1);
        });
        return;
    }
    SVxTextMaskState mask;
    if (masked)
        MapTextMask(glyph.shadowTexture.get(), box, *style, mask);
    SVxColor color = shadowColor;
    color.alpha *= opacity;
    DrawColorQuad(*state.resources, state.target, glyph.shadowTexture.get(), box, color, state.target.blendMode,
        state.targetKind, mvp, nullptr, masked ? &mask : nullptr, params.rgbGain);
}
