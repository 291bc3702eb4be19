/*
 * Works out the scale and shift that bring a rectangle onto a target, for a start and an end
 * rectangle, and blends the two results linearly by progress. The vertical axis points up: top is
 * the larger coordinate.
 */
#include "VxLerpRectMapping.h"

namespace {

// One unit of slack is allowed on each side: against a left bound of 0, a left edge of -0.5 passes
// and -1.5 does not.
bool beyond(const SVxRectF& rect, const SVxRectF& bounds)
{
    return rect.left < bounds.left - 1.0f || rect.right > bounds.right + 1.0f || rect.bottom < bounds.bottom - 1.0f
        || rect.top > bounds.top + 1.0f;
}

// rect needs a non-zero width and height, as both are divisors. A rect from 0 to 100 and a target
// from 0 to 200 give scale 2, centre 50 and offset 100 - 50 = 50.
SVxRectMapping mappingOf(const SVxRectF& rect, const SVxRectF& target)
{
    SVxRectMapping mapping;
    mapping.scaleX = (target.right - target.left) / (rect.right - rect.left);
    mapping.scaleY = (target.top - target.bottom) / (rect.top - rect.bottom);
    mapping.centerX = (rect.left + rect.right) * 0.5f;
    mapping.centerY = (rect.top + rect.bottom) * 0.5f;
    mapping.offsetX = (target.left + target.right) * 0.5f - mapping.centerX;
    mapping.offsetY = (target.top + target.bottom) * 0.5f - mapping.centerY;
    return mapping;
}

float lerp(float from, float to, float progress)
{
    return from + (to - from) * progress;
}

} // namespace

SVxRectMapping VxLerpRectMapping(
    const SVxRectF& bounds, const SVxRectF& target, const SVxRectF& start, const SVxRectF& end, float progress)
{
    SVxRectMapping mapping = mappingOf(start, target);
    mapping.outOfBounds = beyond(start, bounds);
    // At progress 0 the end rectangle is neither tested nor divided by, so it may be empty then.
    if (progress == 0.0f)
        return mapping;
    // The flag covers the two given rectangles, not the blended position: an end out of bounds
    // sets it at any non-zero progress.
    if (!mapping.outOfBounds)
        mapping.outOfBounds = beyond(end, bounds);
    const SVxRectMapping last = mappingOf(end, target);
    // The mapping's values are blended, not the rectangles. Widths of 100 and 50 on a target of
    // 200 give scales 2 and 4, hence 3 at progress 0.5, where a rectangle of the middle width 75
    // would give 2.67.
    mapping.scaleX = lerp(mapping.scaleX, last.scaleX, progress);
    mapping.scaleY = lerp(mapping.scaleY, last.scaleY, progress);
    mapping.centerX = lerp(mapping.centerX, last.centerX, progress);
    mapping.centerY = lerp(mapping.centerY, last.centerY, progress);
    mapping.offsetX = lerp(mapping.offsetX, last.offsetX, progress);
    mapping.offsetY = lerp(mapping.offsetY, last.offsetY, progress);
    return mapping;
}
