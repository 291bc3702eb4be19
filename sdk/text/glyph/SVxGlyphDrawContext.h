#pragma once

#include "CQelTexture.h"
#include "CVxGlyphMaskMap.h"
#include "CVxString.h"
#include "CVxTextCache.h"
#include "SVxGlyphColorOverrides.h"
#include "SVxGlyphFillResources.h"

#include <cstdint>
#include <functional>

// Names the image an image or mask layer shows for a glyph (and, for an animated ".caf" image, the
// frame): from the glyph's layer description span (-1 for the track's own look), the layer and the
// glyph's place in its span segment. Leaves the path empty when the layer has none.
using VxGlyphImageResolver = std::function<void(std::int32_t layerDescSpanIndex, std::int32_t layerIndex,
    std::int32_t segmentOrdinal, CVxString& path, std::int32_t& frameIndex)>;

// What the layers of one cache update are drawn from; lives for the update. The masks are those
// made for the update's glyphs.
struct SVxGlyphDrawContext {
    CVxTextCache* cache = nullptr;
    float rasterScale = 1;
    const CVxGlyphMaskMap* masks = nullptr;
    const SVxGlyphColorOverrides* overrides = nullptr;
    VxGlyphImageResolver resolver;
    SVxGlyphFillResources fill;
};

// One layer of one glyph to be built: the glyph's cache entry and description, the layer (or its
// colour-shifted copy) and the divisor that turns its widths and offsets into layout units. The
// shrunk mask is the glyph mask eroded by a texel for outline layers; null for glyphs without one.
struct SVxGlyphLayerRequest {
    SVxGlyphKey key;
    SVxCachedGlyph* glyph = nullptr;
    CVxTextLayerDesc* layers = nullptr;
    std::int32_t layerIndex = 0;
    const SVxTextLayer* layer = nullptr;
    float layerScale = 1;
    CQelTexture* shrunkMask = nullptr;
};
