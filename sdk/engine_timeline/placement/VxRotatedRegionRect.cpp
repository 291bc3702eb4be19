/*
 * Splits the region into a centre and a size, reworks the two independently and puts a rectangle
 * back together in left, top, right, bottom order. The size changes for odd quarter turns, the
 * centre when mapCentre is set. The inward shift comes last because it depends on both.
 */
#include "VxRotatedRegionRect.h"

namespace {

// Turns (x, y) by 360 - 90 * quarterTurns degrees, exactly.
void turnBack(int quarterTurns, float* x, float* y)
{
    // Copies are needed because *x is overwritten before *y is computed.
    const float px = *x;
    const float py = *y;
    switch (quarterTurns) {
    case 1:
        *x = py;
        *y = -px;
        return;
    case 2:
        *x = -px;
        *y = -py;
        return;
    case 3:
        *x = -py;
        *y = px;
        return;
    default:
        return;
    }
}

// The shift that brings [low, high] inside [-1, 1] without resizing it.
float shiftInside(float low, float high)
{
    // The low edge wins: a range wider than 2 is pinned at -1 and still sticks out above 1.
    if (low < -1.0f)
        return -1.0f - low;
    if (high > 1.0f)
        return 1.0f - high;
    return 0.0f;
}

} // namespace

SVxRectF VxRotatedRegionRect(const SVxVideoResolution& geometry, int sourceWidth, int sourceHeight,
    const SVxRectF& region, int rotation, bool mapCentre)
{
    if (rotation == 0)
        return region;
    float width = region.right - region.left;
    float height = region.top - region.bottom;
    float cx = (region.left + region.right) / 2.0f;
    float cy = (region.bottom + region.top) / 2.0f;
    if (mapCentre)
        turnBack(rotation, &cx, &cy);
    if (rotation == 1 || rotation == 3) {
        const float par = float(geometry.pixelAspectRatio.num) / float(geometry.pixelAspectRatio.den);
        const float aspect = par * float(geometry.width) / float(geometry.height);
        const float sourceAspect = float(sourceWidth) / float(sourceHeight);
        // Geometry 1000x1000 with a 2000x1000 source gives 1 < 2, so a height of 1 yields a width
        // of 0.5.
        if (aspect < sourceAspect)
            width = aspect * height / sourceAspect;
        else
            height = width / aspect * sourceAspect;
    }
    cx += shiftInside(cx - width / 2.0f, cx + width / 2.0f);
    cy += shiftInside(cy - height / 2.0f, cy + height / 2.0f);
    return { cx - width / 2.0f, cy + height / 2.0f, cx + width / 2.0f, cy - height / 2.0f };
}
