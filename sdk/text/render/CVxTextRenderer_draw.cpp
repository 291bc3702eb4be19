// One caption drawn: culling, the cache update for what is seen, then shadows and layers.
#include "CQelCommandBuffer.h"
#include "CQelGraphicsRenderTarget.h"
#include "CVxTextRenderer.h"
#include "QelTextureFormat.h"
#include "SVxTextDrawState_p.h"
#include "VxGlyphCacheUpdate.h"

#include <algorithm>

namespace {

// One 1920 x 1080 frame of layer textures.
constexpr std::int32_t kMaxCachedArea = 2073600;

bool overlaps(const SVxRectF& box, const SVxRect& clip)
{
    // Strict comparisons: a box that only touches the clip's edge covers none of its pixels.
    return box.right > float(clip.left) && box.left < float(clip.right) && box.top > float(clip.bottom)
        && box.bottom < float(clip.top);
}

bool hasArea(const CVxRectF& rect)
{
    return rect.width > 0 && rect.height > 0;
}

// The single colour texture the command buffer's open pass draws into; null otherwise.
CQelTexture* passTexture(CQelCommandBuffer* commands)
{
    if (!commands || commands->GetPass() != QelGraphicsPass)
        return nullptr;
    const CQelGraphicsRenderTarget* target = commands->GetCurrentRenderTarget();
    if (!target || target->colorAttachments.size() != 1)
        return nullptr;
    CQelTexture* texture = target->colorAttachments[0].texture.get();
    // These are the two formats that the pipelines are built for.
    if (!texture || (texture->GetFormat() != QelFormatRGBA8 && texture->GetFormat() != QelFormatRGBA16F))
        return nullptr;
    return texture;
}

} // namespace

// A false return comes from the checks at the top, before the cache or the command buffer is
// touched. A caption with no glyph in the area returns true, as drawing nothing is then the right
// outcome.
bool CVxTextRenderer::Draw(CVxTextRenderResources* resources, CVxTextCache* cache, CVxPathRenderer* pathRenderer,
    const SVxTextRenderTarget& target, const SVxTextRenderParams& params)
{
    if (!resources || !cache || !pathRenderer || !target.commandBuffer || !target.uniformBuffers
        || !target.vertexBuffers || !(params.componentMask & 3) || ((params.componentMask & 2) && !params.shadow))
        return false;
    CQelTexture* texture = passTexture(target.commandBuffer);
    if (!texture)
        return false;
    SVxTextDrawState state;
    state.resources = resources;
    state.cache = cache;
    state.target = target;
    state.targetTexture = texture;
    state.targetKind = texture->GetFormat() == QelFormatRGBA16F ? 1 : 0;
    state.params = &params;
    state.projection = ProjectionForArea(params.area);

    // Culling compares frame pixels with frame pixels: ProjectRect uses the whole camera, so the
    // clip is the area's place on the frame. The area's own projection is kept in the state for
    // the drawing.
    const SVxRect clip = VxImageRectFromPosition(params.area);
    const bool fills = (params.componentMask & 1) != 0;
    const bool shadows = (params.componentMask & 2) != 0;
    std::vector<SVxGlyphKey> keys;
    for (std::int32_t line = 0; line < m_layout->lineCount(); ++line) {
        for (std::int32_t glyph = 0; glyph < m_layout->glyphCount(line); ++glyph) {
            SVxTextGlyphItem item;
            item.key = { line, glyph };
            if (!m_layout->glyphInfo(line, glyph, &item.info))
                continue;
            // One visible part is enough to keep the glyph, such as a shadow that reaches into the
            // area from a glyph outside it.
            bool visible = false;
            if (fills) {
                item.fillRect = GlyphQuadRect(item.key, item.info, *cache, FillPart, nullptr);
                item.fillTransform = GlyphTransform(item.key, item.info, FillPart, nullptr);
                visible = hasArea(item.fillRect)
                    && overlaps(ProjectRect(sceneRect(item.fillRect), item.fillTransform), clip);
            }
            if (shadows) {
                // Worked out even when the fill is already visible, so that a kept item carries
                // the rectangle and transform of both parts asked for.
                item.shadowRect = GlyphQuadRect(item.key, item.info, *cache, ShadowPart, params.shadow);
                item.shadowTransform = GlyphTransform(item.key, item.info, ShadowPart, params.shadow);
                visible = visible
                    || (hasArea(item.shadowRect)
                        && overlaps(ProjectRect(sceneRect(item.shadowRect), item.shadowTransform), clip));
            }
            if (!visible)
                continue;
            keys.push_back(item.key);
            state.items.push_back(item);
        }
    }
    if (state.items.empty())
        return true;

    state.overrides.textColor = params.textColor;
    state.overrides.secondaryColor = params.outlineColor;
    state.overrides.hasTextColor = params.textColorExplicitlySet;
    state.overrides.hasSecondaryColor = params.outlineColorExplicitlySet;
    // The colour overrides are complete before the cache update, which receives them together with
    // the keys.
    CollectGlyphColorOverrides(m_layout.get(), m_evaluator.get(), params.defaultTextColor,
        params.defaultSecondaryColor, state.overrides.textColors, state.overrides.secondaryColors);
    // Without the shadow component the parameters may be null and must not be read.
    const float feather = shadows ? params.shadow->feather : 0;
    CVxGlyphLayerRenderer* glyphRenderer = &resources->glyphLayerRenderer();
    // The first update works within the area budget, so some of the visible glyphs may still be
    // absent from the cache afterwards.
    RenderTextCacheGlyphs(cache, keys, glyphRenderer, pathRenderer, feather, &state.overrides, params.imageResolver,
        kMaxCachedArea, shadows);
    // What the budget left out is built for this draw only.
    std::vector<SVxGlyphKey> uncached;
    for (const SVxGlyphKey& key : keys) {
        if (!cache->findGlyph(key))
            uncached.push_back(key);
    }
    if (!uncached.empty())
        RenderTextCacheGlyphs(
            cache, uncached, glyphRenderer, pathRenderer, feather, &state.overrides, params.imageResolver, -1, shadows);
    // Marks the items whose cache entries are removed at the end of this draw.
    for (SVxTextGlyphItem& item : state.items)
        item.transient = std::find(uncached.begin(), uncached.end(), item.key) != uncached.end();

    // The target's x1 and y1 are inclusive, hence the added 1: 0 to 1919 is 1920 pixels wide.
    const float viewport[6] = { float(target.x0), float(target.y0), float(target.x1 - target.x0 + 1),
        float(target.y1 - target.y0 + 1), 0, 1 };
    target.commandBuffer->SetViewport(viewport);
    drawGlyphs(state);
    // Only after the drawing, which looks its glyphs up in the cache; removed earlier, these would
    // be skipped.
    cache->removeGlyphs(uncached);
    return true;
}

// Draws back to front across the whole caption: first all shadows, then one layer of each glyph
// per pass. A glyph's shadow or lower layer thus never covers a neighbour's upper layer, as it
// could if glyphs were finished one at a time.
void CVxTextRenderer::drawGlyphs(SVxTextDrawState& state)
{
    const std::int32_t mask = state.params->componentMask;
    state.resources->glyphAtlas().BeginDraw();
    CVxTextQuadBatch batch(*state.resources, state.target, state.target.blendMode, state.targetKind);
    // The batch is a local, so this pointer must not be used once the method has returned.
    state.batch = &batch;
    if (mask & 2) {
        for (const SVxTextGlyphItem& item : state.items) {
            const SVxCachedGlyph* glyph = state.cache->findGlyph(item.key);
            if (glyph && glyph->shadowTexture)
                DrawShadowImage(state, item, *glyph);
        }
        // The gathered shadows are recorded before the first layer, to lie beneath the layers.
        batch.Flush();
    }
    if (!(mask & 1))
        return;
    std::vector<SVxGlyphKey> filled;
    for (const SVxTextGlyphItem& item : state.items) {
        const SVxCachedGlyph* glyph = state.cache->findGlyph(item.key);
        if (!glyph || item.info.isColorGlyph)
            continue;
        // Only images that were built and carry no colour of their own need a fill; colour glyphs
        // were passed over above.
        const bool needsFill = std::any_of(glyph->layerImages.begin(), glyph->layerImages.end(),
            [](const SVxGlyphLayerImage& image) { return image.built && !image.colored; });
        if (needsFill)
            filled.push_back(item.key);
    }
    SVxGlyphFillResources fill;
    // Prepared once for all glyphs, since each pass draws from the same fill resources.
    PrepareGlyphFillResources(state.resources->glyphLayerRenderer(), filled, *state.cache, &state.overrides,
        state.params->imageResolver, fill);
    const std::int32_t passes = state.cache->maxLayerCount();
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        for (const SVxTextGlyphItem& item : state.items) {
            const SVxCachedGlyph* glyph = state.cache->findGlyph(item.key);
            const CVxTextLayerDesc* layers = state.cache->layerDescFor(item.info);
            if (!glyph || !layers)
                continue;
            // Lines the glyphs up at their last layer rather than their first. With three passes,
            // a glyph of one layer gets -2, -1 and 0, so it is drawn only in the last pass,
            // together with the top layers of the others.
            const std::int32_t index = std::int32_t(layers->layers().size()) + pass - passes;
            if (index < 0 || index >= std::int32_t(glyph->layerImages.size()))
                continue;
            // A colour glyph is drawn once, with the top layers, however many layers its
            // description has.
            if (item.info.isColorGlyph && pass != passes - 1)
                continue;
            const SVxGlyphLayerImage& image = glyph->layerImages[std::size_t(index)];
            if (image.built && image.texture)
                DrawLayerImage(state, fill, item, *layers, index, image);
        }
        // Records what this pass gathered before the next layer begins, which keeps the layers in
        // order across glyphs.
        batch.Flush();
    }
}
