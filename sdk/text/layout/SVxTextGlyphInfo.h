#pragma once

#include "CVxRectF.h"

#include <cstdint>

// The span types looked up per glyph (layer description to shadow opacity) have these slots in a
// glyph's span indices.
constexpr int kVxGlyphSpanSlotCount = 8;

// What a layout tells about one of its items: a glyph, or an underline bar it added. Plain value.
struct SVxTextGlyphInfo {
    float originX = 0; // the point on the baseline where the glyph is drawn
    float originY = 0;
    CVxRectF rect; // the glyph's bounding box
    bool isColorGlyph = false; // drawn from its glyph run: it has no outline
    bool isBlank = false; // empty outline (a space)
    bool isDecoration = false; // an underline bar, not a glyph of the text
    float pixelSize = 0; // of the glyph's font
    float ascent = 0;
    float descent = 0;
    // The item's place in its run of consecutive items (across lines) that share one span segment.
    std::int32_t segmentOrdinal = 0;
    // For span types 5 to 12 in order, the span list index of the span that governs the glyph; -1
    // for none.
    std::int32_t spanIndex[kVxGlyphSpanSlotCount] = { -1, -1, -1, -1, -1, -1, -1, -1 };
};
