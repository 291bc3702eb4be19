#pragma once

#include "CVxFont.h"
#include "CVxQtTextLayout.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTextLayoutSpanList.h"
#include "SVxTextLayoutOptions.h"
#include "SVxTextLayoutRequest.h"

#include <cstdint>

// The factories of caption layouts. Layouts made on the way and not returned are released before a
// factory returns; nothing is logged.

// Null when the font is null or a box side is not above 0.
CVxRefPtr<CVxQtTextLayout> VxCreateTextLayout(const CVxString& text, CVxFont* font, const SVxTextLayoutOptions& options,
    float boxWidth, float boxHeight, std::uint32_t layoutFlags, CVxTextLayoutSpanList* spanList);

// A layout whose lines (columns) fit the box: the font shrinks until the text fits, or, where that
// would make it tiny, the box grows and the layout's renderScale says how much smaller to draw it.
// outFont (may be null) receives the font the layout was made with. Null when a font or a layout
// cannot be made, a box side is not above 0, or the text has no extent (an empty text).
CVxRefPtr<CVxTextLayout> VxCreateFittedTextLayout(const CVxString& text, const SVxTextFontRequest& request,
    const SVxTextLayoutOptions& options, CVxTextLayoutSpanList* spanList, float boxWidth, float boxHeight,
    std::uint32_t layoutFlags, CVxRefPtr<CVxFont>* outFont);

// The size search of the fitted factory from a starting layout: halving while it overflows, then
// bisection up to the request's size for the largest size that fits. Gives up halving below a size
// of 2 and returns the still overflowing layout.
CVxRefPtr<CVxTextLayout> VxShrinkTextLayoutToFit(const CVxString& text, const SVxTextFontRequest& request,
    const SVxTextLayoutOptions& options, CVxTextLayoutSpanList* spanList, float boxWidth, float boxHeight,
    std::uint32_t layoutFlags, CVxTextLayout* start, CVxRefPtr<CVxFont>* outFont);
