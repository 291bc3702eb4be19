#include "VxGlyphStyle.h"

#include "CVxTextLayoutSpan.h"
#include "CVxTextLayoutSpanList.h"

namespace {

// The span of the type at the glyph's index for that type, or null.
template <typename SpanType>
const SpanType* governingSpan(const CVxTextLayout& layout, const SVxTextGlyphInfo& glyph, std::int32_t type)
{
    const CVxTextLayoutSpanList* list = layout.spanList();
    const std::int32_t index = glyph.spanIndex[type - CVxTextLayout::Span::kFirstRenderType];
    if (!list || index < 0 || index >= std::int32_t(list->spans().size()))
        return nullptr;
    const CVxTextLayout::Span* span = list->spans()[std::size_t(index)].get();
    return span->type() == type ? static_cast<const SpanType*>(span) : nullptr;
}

} // namespace

CVxTextLayerDesc* VxGlyphLayerDesc(
    const CVxTextLayout& layout, const SVxTextGlyphInfo& glyph, CVxTextLayerDesc* defaultLayers)
{
    const auto* span = governingSpan<CVxTextLayout::LayerDescSpan>(layout, glyph, CVxTextLayout::Span::LayerDesc);
    // A span may carry no description; the glyph then keeps the default look.
    return span && span->value() ? span->value().get() : defaultLayers;
}

float VxGlyphOutlineWidth(const CVxTextLayout& layout, const SVxTextGlyphInfo& glyph, const CVxTextLayerDesc& layers,
    const SVxTextLayer& item)
{
    if (!layers.derivedFromStyle())
        return item.outlineWidth;
    const auto* span = governingSpan<CVxTextLayout::OutlineWidthSpan>(layout, glyph, CVxTextLayout::Span::OutlineWidth);
    return span ? span->value() : item.outlineWidth;
}

bool VxGlyphHasShape(const SVxTextGlyphInfo& glyph)
{
    return !glyph.isBlank && glyph.rect.width > 0 && glyph.rect.height > 0;
}
