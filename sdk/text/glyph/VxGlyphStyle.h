#pragma once

#include "CVxTextLayerDesc.h"
#include "CVxTextLayout.h"
#include "SVxTextGlyphInfo.h"

// How a glyph's style spans decide its look; any thread that may read the layout.

// The glyph's layer description: that of its LayerDescSpan when the glyph's index designates one
// holding a description, otherwise defaultLayers.
CVxTextLayerDesc* VxGlyphLayerDesc(
    const CVxTextLayout& layout, const SVxTextGlyphInfo& glyph, CVxTextLayerDesc* defaultLayers);

// The outline width of a layer item for the glyph: the item's own, or, for a description derived
// from the caption's plain style, the width of the glyph's OutlineWidthSpan where it has one.
float VxGlyphOutlineWidth(const CVxTextLayout& layout, const SVxTextGlyphInfo& glyph, const CVxTextLayerDesc& layers,
    const SVxTextLayer& item);

// The glyph has an outline to draw: neither a blank nor without extent.
bool VxGlyphHasShape(const SVxTextGlyphInfo& glyph);
