#include "CVxTextCache.h"

#include "VxFitGlyphMask.h"
#include "VxGlyphStyle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFontRatioTolerance = 100000;

float fontRatioOf(const CVxTextLayout& layout, float referenceSize)
{
    const float base = layout.font() ? layout.font()->pixelSize() : referenceSize;
    if (std::min(std::abs(base), std::abs(referenceSize)) >= std::abs(referenceSize - base) * kFontRatioTolerance)
        return 1.0f;
    const float ratio = base / referenceSize;
    // Without a usable reference the styles keep their own units.
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0f;
}

bool relativelyNear(float value, float reference, float tolerance)
{
    return std::abs(value - reference) < tolerance * std::abs(reference);
}

} // namespace

CVxRefPtr<CVxTextCache> CVxTextCache::Create(
    CVxTextLayout* layout, float referenceSize, float styleScale, float rasterScale, CVxTextLayerDesc* defaultLayers)
{
    if (!layout || !defaultLayers)
        return {};
    CVxRefPtr<CVxTextCache> cache(
        new CVxTextCache(layout, styleScale, fontRatioOf(*layout, referenceSize), rasterScale, defaultLayers));
    SVxTextGlyphInfo info;
    for (std::int32_t line = 0; line < layout->lineCount(); ++line) {
        for (std::int32_t glyph = 0; glyph < layout->glyphCount(line); ++glyph) {
            if (layout->glyphInfo(line, glyph, &info))
                cache->m_maxLayerCount
                    = std::max(cache->m_maxLayerCount, std::int32_t(cache->layerDescFor(info)->layers().size()));
        }
    }
    return cache;
}

CVxTextCache::CVxTextCache(
    CVxTextLayout* layout, float styleScale, float fontRatio, float rasterScale, CVxTextLayerDesc* defaultLayers)
    : m_layout(layout)
    , m_styleScale(styleScale)
    , m_fontRatio(fontRatio)
    , m_rasterScale(rasterScale)
    , m_defaultLayers(defaultLayers)
{
    m_layout->addRef();
    m_defaultLayers->addRef();
}

CVxTextCache::~CVxTextCache() = default;

SVxCachedGlyph* CVxTextCache::findGlyph(const SVxGlyphKey& key)
{
    const auto found = m_glyphs.find(key);
    return found != m_glyphs.end() ? &found->second : nullptr;
}

CVxTextLayerDesc* CVxTextCache::layerDescFor(const SVxTextGlyphInfo& glyph) const
{
    return VxGlyphLayerDesc(*m_layout, glyph, m_defaultLayers.get());
}

float CVxTextCache::layerScale(const SVxTextGlyphInfo& glyph) const
{
    return m_styleScale / (m_layout->fontRatio(glyph) * m_fontRatio);
}

bool CVxTextCache::computeLayerRects(
    const SVxGlyphKey& key, float shadowFeather, std::vector<CVxRectF>& rects, CVxRectF* bounds)
{
    SVxTextGlyphInfo glyph;
    if (!m_layout->glyphInfo(key.line, key.glyph, &glyph))
        return false;
    const CVxTextLayerDesc& layers = *layerDescFor(glyph);
    const std::vector<SVxTextLayer>& items = layers.layers();
    rects.assign(items.size(), CVxRectF());
    const float scale = layerScale(glyph);
    // A style at no scale would spread a layer without end.
    if (VxGlyphHasShape(glyph) && std::isfinite(scale) && scale > 0) {
        // A colour glyph is drawn once, from its glyph run, in its last layer.
        const std::size_t first = glyph.isColorGlyph && !items.empty() ? items.size() - 1 : 0;
        for (std::size_t i = first; i < items.size(); ++i) {
            const SVxTextLayer& item = items[i];
            CVxRectF rect = glyph.rect;
            if (item.component == SVxTextLayer::Outline || item.component == SVxTextLayer::BodyAndOutline)
                rect = VxGrowRect(rect, VxGlyphOutlineWidth(*m_layout, glyph, layers, item) / scale);
            if (item.blurRadius > 0)
                rect = VxGrowRect(rect, item.blurRadius / scale);
            // Where the layer image is drawn: a positive vertical offset raises it.
            rect.x += item.transX / scale;
            rect.y -= item.transY / scale;
            rects[i] = rect;
        }
    }
    if (bounds) {
        CVxRectF united;
        for (const CVxRectF& rect : rects)
            united = united.united(rect);
        *bounds = united.isNull() ? CVxRectF() : VxGrowRect(united, shadowFeather / m_styleScale);
    }
    return true;
}

void CVxTextCache::removeGlyphs(const std::vector<SVxGlyphKey>& keys)
{
    for (const SVxGlyphKey& key : keys)
        m_glyphs.erase(key);
}

bool IsReusableTextItem(const SVxCachedTextItem& cached, const SVxTextItemRequest& request)
{
    const SVxTextItemRequest& made = cached.request;
    if (!made.layout.equals(request.layout))
        return false;
    if (!relativelyNear(request.scale, made.scale, 0.01f)
        || !relativelyNear(request.renderScale, made.renderScale, 0.25f))
        return false;
    if (!made.layerDesc || !request.layerDesc)
        return !made.layerDesc && !request.layerDesc;
    return made.layerDesc->equals(*request.layerDesc);
}
