#pragma once

#include "SVxRect.h"

// How a rectangle maps onto a target rectangle: the scale from it to the target, its centre, and
// the move from its centre to the target's. Rectangles have y growing upwards (top > bottom).
struct SVxRectMapping {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float centerX = 0.0f;
    float centerY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // A rectangle reaches more than one unit beyond the bounds.
    bool outOfBounds = false;
};

// The pan-and-zoom mapping at progress (0: start, 1: end) between the mappings of start and end onto
// target, each value interpolated linearly.
SVxRectMapping VxLerpRectMapping(
    const SVxRectF& bounds, const SVxRectF& target, const SVxRectF& start, const SVxRectF& end, float progress);
