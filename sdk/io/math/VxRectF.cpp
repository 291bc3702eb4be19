#include "VxRectF.h"

#include <algorithm>

bool VxIsRectFEmpty(const SVxRectF& r)
{
    return r.left >= r.right || r.bottom >= r.top;
}

bool VxRectFIntersects(const SVxRectF& a, const SVxRectF& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right)
        && std::max(a.bottom, b.bottom) < std::min(a.top, b.top);
}

void VxIntersectRectF(const SVxRectF& a, const SVxRectF& b, SVxRectF& result)
{
    const SVxRectF overlap { std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
        std::max(a.bottom, b.bottom) };
    if (overlap.right - overlap.left > 0.0f && overlap.top - overlap.bottom > 0.0f)
        result = overlap;
    else
        result = { 0.0f, 0.0f, 0.0f, 0.0f };
}

void VxUniteRectF(const SVxRectF& a, const SVxRectF& b, SVxRectF& result)
{
    if (VxIsRectFEmpty(a)) {
        result = b;
        return;
    }
    if (VxIsRectFEmpty(b)) {
        result = a;
        return;
    }
    result = { std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

void VxOffsetRectF(const SVxRectF& r, float dLeft, float dRight, float dBottom, float dTop, SVxRectF& result)
{
    result = { r.left + dLeft, r.top + dTop, r.right + dRight, r.bottom + dBottom };
}

void VxAdjustRectF(const SVxRectF& r, float dLeft, float dBottom, float dRight, float dTop, SVxRectF& result)
{
    VxOffsetRectF(r, dLeft, dRight, dBottom, dTop, result);
}

void VxScaleRectF(const SVxRectF& r, float factor, SVxRectF& result)
{
    const float halfWidth = (r.right - r.left) * factor * 0.5f;
    const float halfHeight = (r.top - r.bottom) * factor * 0.5f;
    const float centerX = (r.left + r.right) * 0.5f;
    const float centerY = (r.top + r.bottom) * 0.5f;
    result = { centerX - halfWidth, centerY + halfHeight, centerX + halfWidth, centerY - halfHeight };
}

void VxFitRectToAspect(const SVxRectF& r, int num, int den, SVxRectF& result)
{
    const float aspect = float(num) / float(den);
    const float width = r.right - r.left;
    const float height = r.top - r.bottom;
    SVxRectF fitted = r;
    if (width / height >= aspect) {
        const float inset = (width - aspect * height) / 2.0f;
        fitted.left += inset;
        fitted.right -= inset;
    } else {
        const float inset = (height - width / aspect) / 2.0f;
        fitted.bottom += inset;
        fitted.top -= inset;
    }
    result = fitted;
}

void VxPlaceRectWithAspect(const SVxRectF& r, int num, int den, float align, float fill, SVxRectF& result)
{
    const float aspect = float(num) / float(den);
    // The part of the spare size that goes before the rectangle: to its left or below it.
    const float leadingShare = 1.0f - (align + 1.0f) / 2.0f;
    const float width = r.right - r.left;
    const float height = r.top - r.bottom;
    SVxRectF placed;
    if (width / height >= aspect) {
        const float newWidth = (width - aspect * height) * fill + aspect * height;
        const float spareHeight = height - newWidth / aspect;
        placed.left = r.left + (width - newWidth) / 2.0f;
        placed.right = r.right - (width - newWidth) / 2.0f;
        placed.bottom = r.bottom + spareHeight * leadingShare;
        placed.top = placed.bottom + newWidth / aspect;
    } else {
        const float newHeight = (height - width / aspect) * fill + width / aspect;
        const float spareWidth = width - newHeight * aspect;
        placed.left = r.left + spareWidth * leadingShare;
        placed.right = placed.left + newHeight * aspect;
        placed.bottom = r.bottom + (height - newHeight) / 2.0f;
        placed.top = r.top - (height - newHeight) / 2.0f;
    }
    result = placed;
}
