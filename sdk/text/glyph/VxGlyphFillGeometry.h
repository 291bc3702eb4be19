#pragma once

#include "CQelTexture.h"
#include "CVxPointF.h"
#include "CVxRectF.h"
#include "SVxTextGlyphInfo.h"

#include <utility>

// Where gradient and image fills lie over a glyph, in layout units (y down).

// The line of a gradient at angle degrees (0 rightward, 90 upward) through the box's centre, from
// edge to edge: its start and end.
std::pair<CVxPointF, CVxPointF> GradientEndpoints(const CVxRectF& box, float angle);
// What a gradient spans: the glyph's advance box from its ascent to its descent (a decoration's own
// rectangle), grown by a positive margin on every side.
CVxRectF GradientFillBox(const SVxTextGlyphInfo& glyph, float margin);
// The first tile of an image fill: the line's height (and the glyph's, where it reaches beyond),
// with the image's aspect ratio, from the glyph's left edge; empty without an image.
CVxRectF ImageFillRect(const CQelTexture* image, const SVxTextGlyphInfo& glyph, float margin);
