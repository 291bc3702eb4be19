#pragma once

#include "CVxRectF.h"

#include <cstdint>

// The pixel size of a mask and the layout rectangle it covers.
struct SVxGlyphMaskFit {
    int width = 0;
    int height = 0;
    CVxRectF rect;
};

// Fits a mask to rect at scale pixels per layout unit with a margin of 2 x border pixels on every
// side; a side beyond maximumSize pixels scales the whole mask down (aspect kept) until it fits, and
// the rectangle still covers rect and the margin at the reduced scale.
SVxGlyphMaskFit VxFitGlyphMask(const CVxRectF& rect, float scale, int maximumSize, std::uint8_t border);

// The rectangle grown by amount on every side.
CVxRectF VxGrowRect(const CVxRectF& rect, float amount);
