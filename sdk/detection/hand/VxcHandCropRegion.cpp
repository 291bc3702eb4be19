#include "VxcHandCropRegion.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncated toward zero; values beyond int range are held at its ends.
int cropCoordinate(float value)
{
    if (!(value > -2147483520.0f))
        return -2147483647;
    if (value > 2147483520.0f)
        return 2147483647;
    return static_cast<int>(value);
}

bool cropLeavesFrame(const SVxcRect& crop, int width, int height)
{
    return crop.left < 0 || crop.top < 0 || crop.right > width - 1 || crop.bottom > height - 1;
}

// One axis of a move: the box edges low and high with guard distance guard, in a crop of
// [cropLow, cropHigh], inside [0, last].
void moveCropAxis(float low, float high, float guard, int last, int* cropLow, int* cropHigh)
{
    const float span = static_cast<float>(*cropHigh) - static_cast<float>(*cropLow) + 1.0f;
    if (static_cast<float>(*cropLow) >= low - guard) {
        const float newLow = std::max(low - guard, 0.0f);
        const float newHigh = high + guard >= static_cast<float>(*cropHigh)
            ? std::min(high + guard, static_cast<float>(last))
            : newLow + span;
        *cropLow = cropCoordinate(newLow);
        *cropHigh = cropCoordinate(newHigh);
    } else if (high + guard >= static_cast<float>(*cropHigh)) {
        const float newHigh = std::min(high + guard, static_cast<float>(last));
        *cropHigh = cropCoordinate(newHigh);
        *cropLow = cropCoordinate(newHigh - span);
    }
}

} // namespace

VxcHandCropRegion VxcUpdateHandCropRegion(
    SVxcHandCropState* state, std::int64_t handId, const SVxcRect& box, int width, int height)
{
    const auto left = static_cast<float>(box.left);
    const auto top = static_cast<float>(box.top);
    const auto right = static_cast<float>(box.right);
    const auto bottom = static_cast<float>(box.bottom);
    const float boxWidth = right - left + 1.0f;
    const float boxHeight = bottom - top + 1.0f;
    const float marginX = state->expandRatio * boxWidth;
    const float marginY = state->expandRatio * boxHeight;
    const float guardX = state->shiftRatio * marginX;
    const float guardY = state->shiftRatio * marginY;
    const SVxcRect fresh { cropCoordinate(left - marginX), cropCoordinate(top - marginY),
        cropCoordinate(right + marginX), cropCoordinate(bottom + marginY) };

    SVxcRect crop = fresh;
    const auto stored = state->regions.find(handId);
    if (stored != state->regions.end()) {
        const SVxcRect& old = stored->second.crop;
        const float expanded = 2.0f * state->expandRatio + 1.0f;
        const float cropArea = (static_cast<float>(old.right) - static_cast<float>(old.left) + 1.0f)
            * (static_cast<float>(old.bottom) - static_cast<float>(old.top) + 1.0f);
        const bool tooSmall = state->areaFactor / (expanded * expanded) - 0.05f > boxWidth * boxHeight / cropArea;
        const auto cl = static_cast<float>(old.left);
        const auto ct = static_cast<float>(old.top);
        const auto cr = static_cast<float>(old.right);
        const auto cb = static_cast<float>(old.bottom);
        if (cropLeavesFrame(old, width, height) || tooSmall) {
            crop = fresh;
        } else if (left - guardX > cl && top - guardY > ct && right + guardX < cr && bottom + guardY < cb) {
            crop = old;
        } else if (left > cl && top > ct && right < cr && bottom < cb) {
            crop = old;
            moveCropAxis(left, right, guardX, width - 1, &crop.left, &crop.right);
            moveCropAxis(top, bottom, guardY, height - 1, &crop.top, &crop.bottom);
        }
    }
    state->regions[handId] = { crop, box };

    VxcHandCropRegion region;
    region.crop = crop;
    const bool outLeft = crop.left < 0;
    const bool outRight = crop.right > width - 1;
    const bool outTop = crop.top < 0;
    const bool outBottom = crop.bottom > height - 1;
    if (!outLeft && !outRight && !outTop && !outBottom)
        return region;
    region.needsBorder = true;
    const float expanded = 2.0f * state->expandRatio + 1.0f;
    region.borderedHeight = std::min(cropCoordinate(std::round(boxHeight * expanded)) + 1, height);
    region.borderedWidth = std::min(cropCoordinate(std::round(boxWidth * expanded)) + 1, width);
    // Left decides over right, top over bottom.
    region.borderLeft = outLeft ? -crop.left : 0;
    region.borderTop = outTop ? -crop.top : 0;
    return region;
}
