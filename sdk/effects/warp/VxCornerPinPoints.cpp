/*
 * Turns the corner pin's parameters into points placed on the image, and measures the box around
 * them. Both functions rely on the same layout: six floats per corner, with the end point first
 * and its two handles after it.
 */
#include "VxCornerPinPoints_p.h"

#include "IVxEffectSettings.h"

#include <algorithm>

namespace {

// The parameters of each corner: its x, backward handle x, forward handle x (each y the id after).
constexpr std::int32_t kCornerIds[4] = { 500, 1100, 1700, 2300 };
constexpr std::int32_t kRefLeft = 100;
constexpr std::int32_t kRefRight = 200;
constexpr std::int32_t kRefBottom = 300;
constexpr std::int32_t kRefTop = 400;

float Param(IVxEffectSettings* settings, std::int32_t id)
{
    return float(settings->GetFloatParam(id));
}

} // namespace

// The two reference tables and the two image tables list their corners in the order of kCornerIds,
// so one index serves them all.
VxCornerPinPoints VxCornerPinPointsOf(IVxEffectSettings* settings, const SVxRectF& image)
{
    // Upper left, lower left, lower right, upper right: the reference edges each corner sits on.
    const std::int32_t refX[4] = { kRefLeft, kRefLeft, kRefRight, kRefRight };
    const std::int32_t refY[4] = { kRefTop, kRefBottom, kRefBottom, kRefTop };
    const float imageX[4] = { image.left, image.left, image.right, image.right };
    const float imageY[4] = { image.top, image.bottom, image.bottom, image.top };
    VxCornerPinPoints points {};
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const std::int32_t id = kCornerIds[corner];
        const float cornerX = Param(settings, id);
        const float cornerY = Param(settings, id + 100);
        // With a corner at x 120, a reference left edge at 100 and an image left edge at 0, the
        // end point lands at 20.
        const float endX = cornerX - Param(settings, refX[corner]) + imageX[corner];
        const float endY = cornerY - Param(settings, refY[corner]) + imageY[corner];
        float* out = &points[corner * 6];
        out[0] = endX;
        out[1] = endY;
        for (std::size_t handle = 1; handle <= 2; ++handle) {
            // The handles' ids follow the corner's in steps of 200: the upper left corner at 500
            // has its backward handle at 700 and its forward handle at 900, with their y at 800
            // and 1000.
            const std::int32_t handleId = id + 200 * std::int32_t(handle);
            out[2 * handle] = Param(settings, handleId) - cornerX + endX;
            out[2 * handle + 1] = Param(settings, handleId + 100) - cornerY + endY;
        }
    }
    return points;
}

SVxRectF VxCornerPinBounds(const VxCornerPinPoints& points, bool withHandles)
{
    // Starting from the first end point rather than from zeros keeps the origin out of the box.
    SVxRectF box { points[0], points[1], points[0], points[1] };
    for (std::size_t point = 0; point < 12; ++point) {
        // Points 0, 3, 6 and 9 are the end points; the others are handles.
        if (!withHandles && point % 3 != 0)
            continue;
        const float x = points[2 * point];
        const float y = points[2 * point + 1];
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
    }
    return box;
}
