// Which glyphs and layers of a text cache an update builds, and the update itself.
#include "VxGlyphCacheUpdate.h"

#include "CVxTextAnimatorEvaluator.h"
#include "CVxTextLayoutSpan.h"
#include "CVxTextLayoutSpanList.h"
#include "VxGlyphColorShift.h"
#include "VxGlyphLayerRendering.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFeatherTolerance = 1e-5f;

bool sameFeather(float a, float b)
{
    return std::fabs(a - b) <= kFeatherTolerance * std::max(std::fabs(a), std::fabs(b));
}

void appendOnce(std::vector<SVxGlyphKey>& keys, const SVxGlyphKey& key)
{
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
}

void clearLayerImage(SVxGlyphLayerImage& image)
{
    image = SVxGlyphLayerImage();
}

void clearShadow(SVxCachedGlyph& glyph)
{
    glyph.shadowRect = {};
    glyph.shadowTexture = nullptr;
    glyph.lastShadowFeather = -1;
}

// Pixels of the glyph's box at the raster scale, each side rounded up.
double pixelArea(const CVxRectF& rect, float rasterScale)
{
    return std::ceil(double(rect.width) * rasterScale) * std::ceil(double(rect.height) * rasterScale);
}

struct SWorkItem {
    SVxGlyphKey key;
    SVxCachedGlyph* glyph;
    bool rebuilt = false; // a layer was built in this update
};

// The cache entry of a new glyph: its info and one empty layer image per layer of its look; null
// when the layout cannot describe it.
SVxCachedGlyph* newEntry(CVxTextCache& cache, const SVxGlyphKey& key)
{
    SVxCachedGlyph glyph;
    if (!cache.layout()->glyphInfo(key.line, key.glyph, &glyph.info))
        return nullptr;
    glyph.layerImages.resize(cache.layerDescFor(glyph.info)->layers().size());
    glyph.lastShadowFeather = -1;
    return &cache.glyphs().emplace(key, std::move(glyph)).first->second;
}

// The glyph masks eroded by a texel for the glyphs with an outline layer, by key.
std::unordered_map<SVxGlyphKey, CVxRefPtr<CQelTexture>> shrunkMasks(CVxGlyphLayerRenderer& renderer,
    CVxTextCache& cache, const CVxGlyphMaskMap& masks, const std::vector<SWorkItem>& work)
{
    std::unordered_map<SVxGlyphKey, CVxRefPtr<CQelTexture>> shrunk;
    for (const SWorkItem& item : work) {
        if (item.glyph->info.isColorGlyph)
            continue;
        const std::vector<SVxTextLayer>& layers = cache.layerDescFor(item.glyph->info)->layers();
        const bool outlined = std::any_of(layers.begin(), layers.end(),
            [](const SVxTextLayer& layer) { return layer.component == SVxTextLayer::Outline; });
        SVxGlyphMaskImage mask;
        masks.FindFill(item.key, mask);
        if (!outlined || !mask.texture)
            continue;
        CVxRefPtr<CQelTexture> eroded = renderer.ShrinkGlyphMask(mask.texture.get(), mask.rect, 1, cache.rasterScale());
        shrunk.emplace(item.key, eroded ? eroded : mask.texture);
    }
    return shrunk;
}

} // namespace

void RenderTextCacheGlyphs(CVxTextCache* cache, const std::vector<SVxGlyphKey>& keys, CVxGlyphLayerRenderer* renderer,
    CVxPathRenderer* pathRenderer, float shadowFeather, const SVxGlyphColorOverrides* overrides,
    VxGlyphImageResolver resolver, std::int32_t maxCachedArea, bool withShadow)
{
    if (!cache || !renderer || !pathRenderer)
        return;
    SVxGlyphUpdatePlan plan;
    plan.cache = cache;
    plan.maxCachedArea = maxCachedArea;
    plan.overrides = overrides;
    plan.resolver = std::move(resolver);
    plan.withShadow = withShadow;
    const float feather = shadowFeather / cache->styleScale();
    plan.shadowFeather = feather > 0 ? feather : 0;
    CVxTextLayout& layout = *cache->layout();
    if (keys.empty()) {
        for (std::int32_t line = 0; line < layout.lineCount(); ++line) {
            for (std::int32_t glyph = 0; glyph < layout.glyphCount(line); ++glyph)
                PlanGlyphUpdate(plan, { line, glyph });
        }
    }
    for (const SVxGlyphKey& key : keys)
        PlanGlyphUpdate(plan, key);
    if (plan.pending.empty())
        return;

    // Masks for exactly the glyphs that have layers to build; an update that only changes shadows
    // needs none.
    CVxGlyphMaskMap masks;
    if (!plan.remask.empty())
        renderer->maskGenerator()->GenerateMasks(&layout, cache->defaultLayers(), plan.remask,
            cache->styleScale() / cache->fontRatio(), cache->rasterScale(), renderer->host(), pathRenderer, 0, masks);

    std::vector<SWorkItem> work;
    for (const SVxGlyphKey& key : plan.pending) {
        SVxCachedGlyph* glyph = cache->findGlyph(key);
        if (!glyph)
            glyph = newEntry(*cache, key);
        if (glyph)
            work.push_back({ key, glyph });
    }

    SVxGlyphDrawContext context;
    context.cache = cache;
    context.rasterScale = cache->rasterScale();
    context.masks = &masks;
    context.overrides = overrides;
    context.resolver = plan.resolver;
    PrepareGlyphFillResources(*renderer, plan.remask, *cache, overrides, context.resolver, context.fill);
    const auto shrunk = shrunkMasks(*renderer, *cache, masks, work);

    // Pass by pass from the bottom of the deepest stack, so that every glyph's top layer is built in
    // the last pass.
    const std::int32_t passes = cache->maxLayerCount();
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        for (SWorkItem& item : work) {
            CVxTextLayerDesc* layers = cache->layerDescFor(item.glyph->info);
            const std::int32_t count = std::int32_t(layers->layers().size());
            const std::int32_t index = pass + count - passes;
            if (index < 0 || index >= std::int32_t(item.glyph->layerImages.size()))
                continue;
            SVxGlyphLayerImage& image = item.glyph->layerImages[std::size_t(index)];
            if (image.built)
                continue;
            const auto eroded = shrunk.find(item.key);
            const SVxGlyphLayerRequest request { item.key, item.glyph, layers, index,
                &layers->layers()[std::size_t(index)], cache->layerScale(item.glyph->info),
                eroded != shrunk.end() ? eroded->second.get() : nullptr };
            BuildGlyphLayer(*renderer, context, request, image);
            item.rebuilt = true;
        }
    }

    if (!withShadow)
        return;
    for (SWorkItem& item : work) {
        // The shadow is made of the layers: a layer built anew makes it again too.
        if (!item.rebuilt && sameFeather(item.glyph->lastShadowFeather, plan.shadowFeather))
            continue;
        item.glyph->shadowTexture = nullptr;
        item.glyph->shadowRect = {};
        BuildGlyphShadow(*renderer, context, plan.shadowFeather, *item.glyph);
        item.glyph->lastShadowFeather = plan.shadowFeather;
    }
}

void PlanGlyphUpdate(SVxGlyphUpdatePlan& plan, const SVxGlyphKey& key)
{
    CVxTextCache& cache = *plan.cache;
    if (SVxCachedGlyph* glyph = cache.findGlyph(key)) {
        bool rebuild = false;
        for (std::size_t i = 0; i < glyph->layerImages.size(); ++i) {
            SVxGlyphLayerImage& image = glyph->layerImages[i];
            if (!image.built) {
                rebuild = true;
            } else if (image.colored
                && GlyphLayerNeedsRebuild(cache, key, *glyph, std::int32_t(i), plan.overrides, plan.resolver)) {
                clearLayerImage(image);
                rebuild = true;
            }
        }
        if (rebuild) {
            appendOnce(plan.pending, key);
            appendOnce(plan.remask, key);
        }
        if (plan.withShadow && !sameFeather(glyph->lastShadowFeather, plan.shadowFeather)) {
            clearShadow(*glyph);
            appendOnce(plan.pending, key);
        }
        return;
    }
    SVxTextGlyphInfo info;
    if (plan.maxCachedArea != -1 && cache.layout()->glyphInfo(key.line, key.glyph, &info)
        && pixelArea(info.rect, cache.rasterScale()) >= double(plan.maxCachedArea))
        return;
    // A new glyph has every layer to build, so it needs its masks as well.
    appendOnce(plan.pending, key);
    appendOnce(plan.remask, key);
}

bool GlyphLayerNeedsRebuild(CVxTextCache& cache, const SVxGlyphKey& key, const SVxCachedGlyph& glyph,
    std::int32_t layerIndex, const SVxGlyphColorOverrides* overrides, const VxGlyphImageResolver& resolver)
{
    const CVxTextLayerDesc& layers = *cache.layerDescFor(glyph.info);
    if (layerIndex < 0 || std::size_t(layerIndex) >= layers.layers().size())
        return false;
    const SVxTextLayer& layer = layers.layers()[std::size_t(layerIndex)];
    const std::optional<SVxGlyphLayerColorKey>& stored = glyph.layerImages[std::size_t(layerIndex)].colorKey;
    const SVxGlyphLayerColorKey made = stored ? *stored : SVxGlyphLayerColorKey();
    if (CVxTextLayerDesc::layerFollowsTextColor(layer)) {
        const SVxColor* color = FindGlyphColorOverride(key, overrides, layers, layer);
        if ((color != nullptr) != made.hasColor || (color && !(*color == made.color)))
            return true;
    }
    const bool imageFill = layer.fillMode == SVxTextLayer::ImageFill || layer.fillMode == SVxTextLayer::MaskFill;
    if (!resolver || !imageFill)
        return false;
    CVxString path;
    std::int32_t frame = 0;
    resolver(glyph.info.spanIndex[0], layerIndex, glyph.info.segmentOrdinal, path, frame);
    return !path.isEmpty() && (!(path == made.imagePath) || frame != made.frameIndex);
}

void CollectGlyphColorOverrides(CVxTextLayout* layout, const CVxTextAnimatorEvaluator* evaluator,
    const SVxColor& textColor, const SVxColor& secondaryColor, std::unordered_map<SVxGlyphKey, SVxColor>& textColors,
    std::unordered_map<SVxGlyphKey, SVxColor>& secondaryColors)
{
    textColors.clear();
    secondaryColors.clear();
    if (!layout || (!layout->spanList() && !evaluator))
        return;
    using Span = CVxTextLayout::Span;
    const CVxTextLayoutSpanList* spans = layout->spanList();
    const auto spanOf = [spans](const SVxTextGlyphInfo& info, std::int32_t type) -> const Span* {
        return spans ? spans->glyphSpan(info, type) : nullptr;
    };
    SVxTextGlyphInfo info;
    for (std::int32_t line = 0; line < layout->lineCount(); ++line) {
        for (std::int32_t glyph = 0; glyph < layout->glyphCount(line); ++glyph) {
            if (!layout->glyphInfo(line, glyph, &info))
                continue;
            const SVxGlyphKey key { line, glyph };
            if (const Span* span = spanOf(info, Span::Color))
                textColors[key] = static_cast<const CVxTextLayout::ColorSpan*>(span)->value();
            if (const Span* span = spanOf(info, Span::SecondaryColor))
                secondaryColors[key] = static_cast<const CVxTextLayout::SecondaryColorSpan*>(span)->value();
            const SVxGlyphAnimState* state = evaluator && !info.isDecoration ? evaluator->find(key) : nullptr;
            if (!state)
                continue;
            bool found = false;
            const SVxColor fill = state->fillColor(textColor, &found);
            if (found)
                textColors[key] = fill;
            const SVxColor outline = state->outlineColor(secondaryColor, &found);
            if (found)
                secondaryColors[key] = outline;
        }
    }
}
