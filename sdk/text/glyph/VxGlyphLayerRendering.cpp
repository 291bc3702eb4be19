// Turning one layer of one glyph into its texture.
#include "VxGlyphLayerRendering.h"

#include "CQelContext.h"
#include "QelTextureFormat.h"
#include "VxFitGlyphMask.h"
#include "VxGlyphColorShift.h"
#include "VxGlyphStyle.h"

#include <cmath>

namespace {

constexpr SVxColor kWhite { 1, 1, 1, 1 };
constexpr SVxColor kTransparent { 0, 0, 0, 0 };
constexpr float kNoWidth = 1e-5f;

// An RGBA8 render target; null when it cannot be made.
CVxRefPtr<CQelTexture> newTarget(CVxGlyphLayerRenderer& renderer, const SQelSize& size)
{
    if (!renderer.context())
        return {};
    CVxRefPtr<CQelTexture> texture(renderer.context()->CreateTexture(QelFormatRGBA8, size, 1, QelTextureRenderTarget));
    return IsUsable(texture.get()) ? texture : CVxRefPtr<CQelTexture>();
}

// The texture blurred by the radius in layout units into a new one, or the texture itself when the
// blur cannot run.
CVxRefPtr<CQelTexture> blurred(
    CVxGlyphLayerRenderer& renderer, CVxRefPtr<CQelTexture> texture, float radius, const CVxRectF& rect, bool fast)
{
    const SQelSize size = texture->GetSize();
    CVxRefPtr<CQelTexture> result = newTarget(renderer, size);
    const float pixels = radius * (rect.width > 0 ? float(size.width) / rect.width : 0);
    if (!result || !BlurGlyphTexture(texture.get(), result.get(), pixels, fast, renderer.host()))
        return texture;
    return result;
}

// The mask the layer is made from is missing: the glyph has a shape to draw (a colour glyph only
// in its last layer) and no fill mask was made for it.
bool lacksGlyphMask(const SVxGlyphDrawContext& context, const SVxGlyphLayerRequest& request)
{
    const SVxTextGlyphInfo& info = request.glyph->info;
    if (!VxGlyphHasShape(info))
        return false;
    if (info.isColorGlyph && request.layerIndex != std::int32_t(request.layers->layers().size()) - 1)
        return false;
    SVxGlyphMaskImage mask;
    if (context.masks)
        context.masks->FindFill(request.key, mask);
    return !mask.texture;
}

} // namespace

CVxRefPtr<CQelTexture> RenderGlyphLayer(CVxGlyphLayerRenderer& renderer, SVxGlyphDrawContext& context,
    const SVxGlyphLayerRequest& request, CVxRectF& rect, bool& colored, std::optional<SVxGlyphLayerColorKey>& colorKey)
{
    rect = {};
    colored = false;
    colorKey.reset();
    SVxGlyphMaskImage mask;
    if (context.masks)
        context.masks->FindFill(request.key, mask);
    const SVxTextGlyphInfo& info = request.glyph->info;
    const std::int32_t lastLayer = std::int32_t(request.layers->layers().size()) - 1;
    // An emoji brings its own colours, once, in the top layer.
    if (info.isColorGlyph) {
        if (request.layerIndex != lastLayer || !mask.texture)
            return {};
        rect = mask.rect;
        return mask.texture;
    }
    if (!mask.texture)
        return {};
    const SVxTextLayer& layer = *request.layer;
    const float scale = request.layerScale;
    const bool blur = layer.blurRadius > 0;
    const bool body = layer.component == SVxTextLayer::Body;
    const bool inner = body && layer.innerOutlineWidth > 0;
    const bool emboss = body && (layer.embossX > 0 || layer.embossY > 0);
    const float outlineWidth = VxGlyphOutlineWidth(*context.cache->layout(), info, *request.layers, layer) / scale;

    CVxRectF view = mask.rect;
    if (!body)
        view = VxGrowRect(view, outlineWidth);
    if (blur)
        view = VxGrowRect(view, layer.blurRadius / scale);
    const SVxGlyphMaskFit fit = VxFitGlyphMask(view, context.rasterScale, int(renderer.maxTextureSize()), 0);
    view.width = fit.rect.width;
    view.height = fit.rect.height;

    colored = emboss || (blur && layer.fillMode != SVxTextLayer::ColorFill);
    if (!colored && body && !inner && !blur) {
        rect = mask.rect;
        return mask.texture;
    }
    CVxRefPtr<CQelTexture> target = newTarget(renderer, { fit.width, fit.height });
    if (!target) {
        colored = false;
        return {};
    }

    // The outline mask of a stroke of width w, half of it outside the glyph's edge.
    SVxGlyphMaskImage outline;
    const auto findOutline = [&](float width) {
        context.masks->FindOutline(request.key, width, outline);
        return bool(outline.texture);
    };
    const auto drawPlainBody = [&] {
        if (colored)
            FillGlyph(renderer, target.get(), view, &kTransparent, 0, mask.texture.get(), mask.rect, context, request);
        else
            renderer.DrawColorGlyph(target.get(), view, &kTransparent, 0, mask.texture.get(), mask.rect, kWhite);
    };
    const auto drawOp = [&](CQelTexture* mask1, int glyphOp) {
        if (colored)
            FillGlyphOp(renderer, target.get(), view, true, mask1, mask.rect, outline.texture.get(), outline.rect,
                glyphOp, context, request);
        else
            renderer.DrawColorGlyphOp(
                target.get(), view, true, mask1, mask.rect, outline.texture.get(), outline.rect, glyphOp, kWhite);
    };
    if (inner) {
        if (!findOutline(layer.innerOutlineWidth / scale * 2)) {
            colored = false;
            return {};
        }
        drawOp(mask.texture.get(), VxGlyphOpIntersection);
    } else if (body && emboss) {
        // The fill moved by the emboss offset over the secondary colour, cut out by the glyph.
        const SVxColor& s = layer.secondaryColor;
        const SVxColor background { s.red * s.alpha, s.green * s.alpha, s.blue * s.alpha, s.alpha };
        CVxRectF moved = mask.rect;
        moved.x += layer.embossX / scale;
        moved.y -= layer.embossY / scale;
        FillGlyph(renderer, target.get(), view, &background, 1, mask.texture.get(), moved, context, request);
        if (layer.embossBlurRadius > 0)
            target = blurred(renderer, target, layer.embossBlurRadius / scale, view, false);
        CVxRefPtr<CQelTexture> cut = newTarget(renderer, { fit.width, fit.height });
        if (!cut) {
            colored = false;
            return {};
        }
        renderer.DrawImageGlyph(cut.get(), view, &kTransparent, 0, mask.texture.get(), mask.rect, target.get(), view);
        target = cut;
    } else if (body) {
        drawPlainBody();
    } else {
        const float width = outlineWidth * 2;
        const bool outlineOnly = layer.component == SVxTextLayer::Outline;
        if (std::fabs(width) <= kNoWidth) {
            if (outlineOnly) {
                colored = false;
                return {};
            }
            drawPlainBody();
        } else if (!findOutline(width)) {
            colored = false;
            return {};
        } else if (outlineOnly) {
            drawOp(request.shrunkMask ? request.shrunkMask : mask.texture.get(), VxGlyphOpSubtract);
        } else {
            drawOp(mask.texture.get(), VxGlyphOpUnion);
        }
    }
    if (blur)
        target = blurred(renderer, target, layer.blurRadius / scale, view, layer.useFastBlur);

    rect = view;
    if (!colored)
        return target;
    SVxGlyphLayerColorKey& key = colorKey.emplace();
    if (CVxTextLayerDesc::layerFollowsTextColor(layer)) {
        if (const SVxColor* color = FindGlyphColorOverride(request.key, context.overrides, *request.layers, layer)) {
            key.color = *color;
            key.hasColor = true;
        }
    }
    const bool imageFill = layer.fillMode == SVxTextLayer::ImageFill || layer.fillMode == SVxTextLayer::MaskFill;
    if (imageFill && context.resolver)
        context.resolver(info.spanIndex[0], request.layerIndex, info.segmentOrdinal, key.imagePath, key.frameIndex);
    return target;
}

void BuildGlyphLayer(CVxGlyphLayerRenderer& renderer, SVxGlyphDrawContext& context, const SVxGlyphLayerRequest& request,
    SVxGlyphLayerImage& image)
{
    const SVxTextLayer& layer = *request.layer;
    if (layer.component > SVxTextLayer::BodyAndOutline)
        return;
    if (lacksGlyphMask(context, request))
        return;
    SVxGlyphLayerRequest shiftedRequest = request;
    SVxTextLayer shifted;
    if (ShiftedGlyphLayer(request.key, context.overrides, *request.layers, layer, shifted))
        shiftedRequest.layer = &shifted;

    CVxRectF rect;
    bool colored = false;
    std::optional<SVxGlyphLayerColorKey> colorKey;
    image.texture = RenderGlyphLayer(renderer, context, shiftedRequest, rect, colored, colorKey);
    image.built = true;
    rect.x += layer.transX / request.layerScale;
    rect.y -= layer.transY / request.layerScale;
    image.rect = rect;
    image.outlineInset = layer.component == SVxTextLayer::Body
        ? 0
        : VxGlyphOutlineWidth(*context.cache->layout(), request.glyph->info, *request.layers, layer)
            / request.layerScale;
    image.colored = colored;
    image.colorKey = std::move(colorKey);
}
