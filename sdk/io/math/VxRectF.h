#pragma once

#include "SVxRect.h"

// Operations on float rectangles. The result rectangle may be one of the inputs.

bool VxIsRectFEmpty(const SVxRectF& r);
// True when the two overlap in an area; touching edges do not count.
bool VxRectFIntersects(const SVxRectF& a, const SVxRectF& b);
// The overlap, or all zero when there is none.
void VxIntersectRectF(const SVxRectF& a, const SVxRectF& b, SVxRectF& result);
// The bounding rectangle of both; an empty input is ignored.
void VxUniteRectF(const SVxRectF& a, const SVxRectF& b, SVxRectF& result);

// Both move each edge by its offset; they differ only in the order of the offsets.
void VxOffsetRectF(const SVxRectF& r, float dLeft, float dRight, float dBottom, float dTop, SVxRectF& result);
// The lower-left corner's offsets, then the upper-right corner's.
void VxAdjustRectF(const SVxRectF& r, float dLeft, float dBottom, float dRight, float dTop, SVxRectF& result);

// Scaled by factor about its centre.
void VxScaleRectF(const SVxRectF& r, float factor, SVxRectF& result);
// The largest rectangle of aspect num/den centred inside r.
void VxFitRectToAspect(const SVxRectF& r, int num, int den, SVxRectF& result);
// A rectangle of aspect num/den in r: fill 0 fits inside r, fill 1 covers it, values between blend.
// Along the axis where it overhangs r, align 1 puts it at the left or bottom edge, -1 at the right
// or top edge, 0 in the middle; along the other axis it is centred.
void VxPlaceRectWithAspect(const SVxRectF& r, int num, int den, float align, float fill, SVxRectF& result);
