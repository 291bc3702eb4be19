#include "VxPositionerGeometry_p.h"

#include "CVxTransform.h"

#include <algorithm>
#include <cmath>

SVxPositionerImageScale VxPositionerFillScale(
    const SVxRectF& source, bool quarterTurned, const SVxRectF& destination, const SVxPositionerFill& fill)
{
    float sw = source.right - source.left;
    float sh = source.top - source.bottom;
    const float dw = destination.right - destination.left;
    const float dh = destination.top - destination.bottom;
    const float centreX = (source.left + source.right) * 0.5f;
    const float centreY = (source.bottom + source.top) * 0.5f;
    if (quarterTurned)
        std::swap(sw, sh);
    const float a = dw / sw;
    const float b = dh / sh;
    SVxPositionerImageScale result;
    result.translateX = -centreX;
    result.translateY = -centreY;
    if (fill.mode == 2) {
        result.scaleX = a;
        result.scaleY = b;
        return result;
    }
    if (fill.mode != 0) {
        result.scaleX = result.scaleY = std::min(a, b);
        return result;
    }
    const float s = std::min(a, b) + (std::max(a, b) - std::min(a, b)) * fill.amount;
    result.scaleX = result.scaleY = s;
    // The pan moves the picture along the axis on which it overhangs the output: x for a picture
    // wider than the output, whatever its size.
    if (sw / sh >= dw / dh)
        result.translateX = (s * sw - dw) * 0.5f * -fill.pan;
    else
        result.translateY = (s * sh - dh) * 0.5f * -fill.pan;
    return result;
}

SVxPositionerFill VxPositionerEffectiveFill(const SVxPositionerFill& fill, bool nearAspect, bool keepExactFit)
{
    if (fill.mode != 1 || !nearAspect || keepExactFit)
        return fill;
    return SVxPositionerFill { 0, 0, 1 };
}

std::array<int, 4> VxPositionerCropScissor(
    const SVxImagePosition& destination, float left, float top, float right, float bottom)
{
    const int w = int(destination.width);
    const int h = int(destination.height);
    const float x0 = float(destination.centerX - int(destination.width / 2));
    const float x1 = float(w) + x0;
    const float y1 = float(destination.centerY + int(destination.height / 2));
    const float y0 = y1 - float(h);
    const float xl = x0 + (left + 1) * 0.5f * (x1 - x0);
    const float xr = x0 + (right + 1) * 0.5f * (x1 - x0);
    const float yt = y0 + (top + 1) * 0.5f * (y1 - y0);
    const float yb = y0 + (bottom + 1) * 0.5f * (y1 - y0);
    int width = int(xr - xl);
    int height = int(yt - yb);
    width = std::min(width <= 0 ? w : width, w);
    height = std::min(height <= 0 ? h : height, h);
    int x = int(float(w / 2) + xl);
    int y = int(float(h / 2) + yb);
    x = x < 0 || x >= w ? 0 : x;
    y = y < 0 || y >= h ? 0 : y;
    return { x, y, width, height };
}

float VxRotatedCoverScale(const SVxRectF& source, const SVxRectF& destination, float degrees)
{
    const float sw = source.right - source.left;
    const float sh = source.top - source.bottom;
    const float dw = destination.right - destination.left;
    const float dh = destination.top - destination.bottom;
    const int turns = int(degrees);
    if (turns % 180 == 0)
        return std::max(dh / sh, dw / sw);
    if (turns % 90 == 0)
        return std::max(dh / sw, dw / sh);
    CVxTransform rotation;
    rotation.rotate(degrees);
    const CVxPointF p = rotation.map({ source.left, source.top });
    const CVxPointF q = rotation.map({ source.right, source.top });
    const CVxPointF u = rotation.map({ source.left, source.bottom });
    float scale = 0;
    for (const CVxPointF corner :
        { CVxPointF { destination.left, destination.top }, CVxPointF { destination.right, destination.top } }) {
        for (const CVxPointF& other : { u, q }) {
            const float m = (p.y - other.y) / (p.x - other.x);
            scale = std::max(scale, std::fabs(corner.x / ((p.x * m - p.y) / (corner.y / corner.x - m))));
        }
    }
    return scale;
}
