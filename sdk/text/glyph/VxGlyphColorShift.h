#pragma once

#include "CVxTextLayerDesc.h"
#include "SVxColor.h"
#include "SVxGlyphColorOverrides.h"
#include "SVxGlyphKey.h"

// How a layered look follows the colour a glyph is given instead of the one it was designed in: its
// colours move in hue, saturation and value (the hexcone model; hue in degrees) by the difference.

struct SVxHsvDelta {
    float hue = 0;
    float saturation = 0;
    float value = 0;
};

// HSV(a) - HSV(b), component by component.
SVxHsvDelta HsvDifference(const SVxColor& a, const SVxColor& b);
// The colour moved by delta, the hue taken round the circle, red, green and blue clamped to 0 to 1;
// alpha kept.
SVxColor ShiftColorHsv(const SVxColor& color, const SVxHsvDelta& delta);
// Moves the colours the layer does not fix: its colour and gradient stops, its secondary colour.
void ShiftLayerColors(SVxTextLayer& layer, const SVxHsvDelta& delta);

// The colour the overrides give the glyph's layer: its own entry, else the caption-wide colour when
// that applies (or the description was derived from the caption's plain style); the outline
// colours for a layer that uses the secondary colour. Null without overrides or colour.
const SVxColor* FindGlyphColorOverride(const SVxGlyphKey& key, const SVxGlyphColorOverrides* overrides,
    const CVxTextLayerDesc& layers, const SVxTextLayer& layer);

// For a description that adjusts its colours, the layer shifted by the difference between its
// glyph's override and the design's base colour; false (shifted untouched) when there is no
// override or every component differs by less than 0.1.
bool ShiftedGlyphLayer(const SVxGlyphKey& key, const SVxGlyphColorOverrides* overrides, const CVxTextLayerDesc& layers,
    const SVxTextLayer& layer, SVxTextLayer& shifted);
