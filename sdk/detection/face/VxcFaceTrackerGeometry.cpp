#include "VxcFaceTrackerGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of a moved region: low and high sides of the region and of the box, the guard and the
// picture's last pixel.
void trackerMoveAxis(float* low, float* high, float boxLow, float boxHigh, float guard, float last)
{
    const float span = *high - *low;
    const bool lowGuard = *low >= boxLow - guard;
    const bool highGuard = boxHigh + guard >= *high;
    if (lowGuard) {
        *low = std::max(boxLow - guard, 0.0f);
        *high = highGuard ? std::min(boxHigh + guard, last) : *low + span;
    } else if (highGuard) {
        *high = std::min(boxHigh + guard, last);
        *low = *high - span;
    }
}

} // namespace

SVxcFaceBox VxcUpdateCropRegion(const SVxcFaceBox* region, const SVxcFaceBox& box, int width, int height,
    const SVxcFaceTrackerSettings& settings, float areaFactor)
{
    const float boxWidth = box.right - box.left + 1.0f;
    const float boxHeight = box.bottom - box.top + 1.0f;
    const float marginX = settings.expandRatio * boxWidth;
    const float marginY = settings.expandRatio * boxHeight;
    const SVxcFaceBox fresh { box.left - marginX, box.top - marginY, box.right + marginX, box.bottom + marginY };
    if (!region)
        return fresh;
    const SVxcFaceBox& crop = *region;
    const bool leaves = crop.left < 0 || crop.top < 0 || crop.right > width - 1 || crop.bottom > height - 1;
    const float grown = 2.0f * settings.expandRatio + 1.0f;
    const bool tooSmall = (areaFactor / (grown * grown) - 0.05f)
        > (boxWidth * boxHeight) / ((crop.right - crop.left) * (crop.bottom - crop.top));
    if (leaves || tooSmall)
        return fresh;
    const float guardX = settings.shiftRatio * marginX;
    const float guardY = settings.shiftRatio * marginY;
    if (box.left - guardX > crop.left && box.top - guardY > crop.top && box.right + guardX < crop.right
        && box.bottom + guardY < crop.bottom)
        return crop;
    if (!(box.left > crop.left && box.top > crop.top && box.right < crop.right && box.bottom < crop.bottom))
        return fresh;
    SVxcFaceBox moved = crop;
    trackerMoveAxis(&moved.left, &moved.right, box.left, box.right, guardX, static_cast<float>(width - 1));
    trackerMoveAxis(&moved.top, &moved.bottom, box.top, box.bottom, guardY, static_cast<float>(height - 1));
    return moved;
}

SVxcCropEdge VxcClassifyCropEdge(const SVxcFaceBox& region, int width, int height)
{
    const bool pastLeft = region.left < 0;
    const bool pastTop = region.top < 0;
    const bool pastRight = region.right > width - 1;
    const bool pastBottom = region.bottom > height - 1;
    const int shiftX = static_cast<int>(-region.left);
    const int shiftY = static_cast<int>(-region.top);
    if (!pastLeft && !pastTop && !pastRight && !pastBottom)
        return { 0, 0, 0 };
    if (pastLeft && !pastTop && !pastBottom)
        return { 1, shiftX, 0 };
    if (pastLeft && pastTop)
        return { 2, shiftX, shiftY };
    if (pastLeft)
        return { 3, shiftX, 0 };
    if (pastRight && !pastTop && !pastBottom)
        return { 4, 0, 0 };
    if (pastRight && pastTop)
        return { 5, 0, shiftY };
    if (pastRight)
        return { 6, 0, 0 };
    if (pastTop)
        return { 7, 0, shiftY };
    return { 8, 0, 0 };
}

void VxcBorderedCropSize(const SVxcFaceBox& box, float expandRatio, int* width, int* height)
{
    const float grown = 2.0f * expandRatio + 1.0f;
    *width = static_cast<int>(std::lround((std::round(box.right - box.left) + 1.0f) * grown)) + 1;
    *height = static_cast<int>(std::lround((std::round(box.bottom - box.top) + 1.0f) * grown)) + 1;
}
