// The fill modes of a layer through the glyph passes, and the images they show.
#include "VxGlyphLayerRendering.h"

#include "VxGlyphFillGeometry.h"
#include "VxGlyphStyle.h"

namespace {

// The ramp of the layer's stops, loaded for the update; null when it could not be made.
CQelTexture* rampOf(const SVxGlyphDrawContext& context, const SVxTextLayer& layer)
{
    const auto found = context.fill.gradientRamps.find(layer.gradientStops);
    return found != context.fill.gradientRamps.end() ? found->second.get() : nullptr;
}

// The gradient's ends in the mask's texture coordinates.
std::pair<CVxPointF, CVxPointF> gradientInMask(const SVxTextLayer& layer, const SVxTextGlyphInfo& glyph, float margin,
    const CQelTexture* mask, const CVxRectF& maskRect)
{
    const auto [start, end] = GradientEndpoints(GradientFillBox(glyph, margin), layer.gradientAngle);
    const bool flipped = mask && mask->IsFlipped() == 1;
    const auto toMask = [&](const CVxPointF& p) {
        const float s = maskRect.width != 0 ? (p.x - maskRect.x) / maskRect.width : 0;
        const float t = maskRect.height != 0 ? (p.y - maskRect.y) / maskRect.height : 0;
        return CVxPointF { s, flipped ? 1 - t : t };
    };
    return { toMask(start), toMask(end) };
}

} // namespace

void FillGlyph(CVxGlyphLayerRenderer& renderer, CQelTexture* target, const CVxRectF& viewRect,
    const SVxColor* clearColor, int variant, CQelTexture* mask, const CVxRectF& maskRect, SVxGlyphDrawContext& context,
    const SVxGlyphLayerRequest& request)
{
    const SVxTextLayer& layer = *request.layer;
    const SVxTextGlyphInfo& glyph = request.glyph->info;
    switch (layer.fillMode) {
    case SVxTextLayer::GradientFill: {
        const auto [start, end] = gradientInMask(layer, glyph, 0, mask, maskRect);
        renderer.DrawGradientGlyph(
            target, viewRect, clearColor, variant, mask, maskRect, rampOf(context, layer), start, end);
        return;
    }
    case SVxTextLayer::ImageFill:
    case SVxTextLayer::MaskFill: {
        const CVxRefPtr<CQelTexture> image = ResolveGlyphFillImage(context, request);
        const CVxRectF imageRect = ImageFillRect(image.get(), glyph, 0);
        if (layer.fillMode == SVxTextLayer::ImageFill)
            renderer.DrawImageGlyph(target, viewRect, clearColor, variant, mask, maskRect, image.get(), imageRect);
        else
            renderer.DrawColorMaskGlyph(
                target, viewRect, clearColor, variant, mask, maskRect, image.get(), imageRect, layer.color);
        return;
    }
    default:
        renderer.DrawColorGlyph(target, viewRect, clearColor, variant, mask, maskRect, layer.color);
        return;
    }
}

void FillGlyphOp(CVxGlyphLayerRenderer& renderer, CQelTexture* target, const CVxRectF& viewRect, bool clearFirst,
    CQelTexture* mask1, const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp,
    SVxGlyphDrawContext& context, const SVxGlyphLayerRequest& request)
{
    const SVxTextLayer& layer = *request.layer;
    const SVxTextGlyphInfo& glyph = request.glyph->info;
    // Gradients and images reach over the outline.
    const float margin
        = VxGlyphOutlineWidth(*context.cache->layout(), glyph, *request.layers, layer) / request.layerScale;
    switch (layer.fillMode) {
    case SVxTextLayer::GradientFill: {
        const auto [start, end] = gradientInMask(layer, glyph, margin, mask1, mask1Rect);
        renderer.DrawGradientGlyphOp(target, viewRect, clearFirst, mask1, mask1Rect, mask2, mask2Rect, glyphOp,
            rampOf(context, layer), start, end);
        return;
    }
    case SVxTextLayer::ImageFill:
    case SVxTextLayer::MaskFill: {
        const CVxRefPtr<CQelTexture> image = ResolveGlyphFillImage(context, request);
        const CVxRectF imageRect = ImageFillRect(image.get(), glyph, margin);
        if (layer.fillMode == SVxTextLayer::ImageFill)
            renderer.DrawImageGlyphOp(
                target, viewRect, clearFirst, mask1, mask1Rect, mask2, mask2Rect, glyphOp, image.get(), imageRect);
        else
            renderer.DrawColorMaskGlyphOp(target, viewRect, clearFirst, mask1, mask1Rect, mask2, mask2Rect, glyphOp,
                image.get(), imageRect, layer.color);
        return;
    }
    default:
        renderer.DrawColorGlyphOp(
            target, viewRect, clearFirst, mask1, mask1Rect, mask2, mask2Rect, glyphOp, layer.color);
        return;
    }
}

CVxRefPtr<CQelTexture> ResolveGlyphFillImage(SVxGlyphDrawContext& context, const SVxGlyphLayerRequest& request)
{
    if (!context.resolver)
        return {};
    const SVxTextGlyphInfo& glyph = request.glyph->info;
    CVxString path;
    std::int32_t frame = 0;
    context.resolver(glyph.spanIndex[0], request.layerIndex, glyph.segmentOrdinal, path, frame);
    if (path.isEmpty())
        return {};
    if (path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase)) {
        const auto found = context.fill.cafTextures.find({ path, frame });
        return found != context.fill.cafTextures.end() ? found->second : CVxRefPtr<CQelTexture>();
    }
    const auto found = context.fill.imageTextures.find(path);
    return found != context.fill.imageTextures.end() ? found->second : CVxRefPtr<CQelTexture>();
}
