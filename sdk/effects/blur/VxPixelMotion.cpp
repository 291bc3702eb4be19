/*
 * Works out how far each corner of a clip moves between two placements, and the rectangle its
 * blurred picture needs. VxPixelMotionParams reads the settings, VxMotionTransforms builds the
 * matrices from them, and VxCornerMotions compares the two placements corner by corner.
 * VxPixelMotionOutputRect runs the last two in that order, pads the rectangle by the motions and
 * maps it with the current placement.
 */
#include "VxPixelMotion_p.h"

#include "IVxEffectSettings.h"
#include "VxMapRectF.h"
#include "VxRectF.h"

#include <algorithm>
#include <cmath>

namespace {

// The seven ids run from firstId to firstId + 600: 500 to 1100 for the current placement, 1300 to
// 1900 for the previous.
SVxClipTransform transformAt(IVxEffectSettings* settings, std::int32_t firstId)
{
    const auto value = [&](std::int32_t offset) { return float(settings->GetFloatParam(firstId + offset)); };
    // Anchor, translation, scale and rotation follow each other in steps of 100.
    return { value(0), value(100), value(200), value(300), value(400), value(500), value(600) };
}

float signOf(float value)
{
    return std::signbit(value) ? -1.0f : 1.0f;
}

bool turns(float rotation)
{
    return std::fabs(rotation) > 0.00001f;
}

bool scales(const SVxClipTransform& t)
{
    return std::fabs(t.scaleX - 1) > 0.00001f || std::fabs(t.scaleY - 1) > 0.00001f;
}

// translate(T + c A) . rotate(r) . scale(S) . translate(-A)
CVxMatrix4x4 placing(const SVxClipTransform& t, float c)
{
    // Each call multiplies on the right, so a point meets the last one first. The anchor itself
    // lands on T + A when c is 1 and on T when c is 0.
    CVxMatrix4x4 m;
    m.translate(t.transX + c * t.anchorX, t.transY + c * t.anchorY);
    if (turns(t.rotation))
        m.rotate(t.rotation, 0, 0, 1);
    if (scales(t))
        m.scale(t.scaleX, t.scaleY);
    m.translate(-t.anchorX, -t.anchorY);
    return m;
}

bool sameTransform(const SVxClipTransform& a, const SVxClipTransform& b)
{
    return a.anchorX == b.anchorX && a.anchorY == b.anchorY && a.transX == b.transX && a.transY == b.transY
        && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation;
}

struct SMargins {
    float left;
    float right;
    float bottom;
    float top;
};

// Relies on the corner order of VxCornerMotions: left top, left bottom, right top, right bottom.
// Each side takes the larger motion of its two corners, whatever its sign, so the padding covers
// both.
SMargins marginsOf(const SVxCornerMotions& m)
{
    const auto& v = m.motions;
    return { std::max(std::fabs(v[0][0]), std::fabs(v[1][0])), std::max(std::fabs(v[2][0]), std::fabs(v[3][0])),
        std::max(std::fabs(v[1][1]), std::fabs(v[3][1])), std::max(std::fabs(v[0][1]), std::fabs(v[2][1])) };
}

} // namespace

SVxPixelMotionParams VxPixelMotionParams(IVxEffectSettings* settings)
{
    SVxPixelMotionParams params;
    params.framerate = float(settings->GetFloatParam(100));
    params.shutterAngle = float(settings->GetFloatParam(200));
    params.refImageCenter = settings->GetBooleanParam(400);
    params.current = transformAt(settings, 500);
    params.opacity = float(settings->GetFloatParam(1200));
    params.previous = transformAt(settings, 1300);
    return params;
}

SVxMotionTransforms VxMotionTransforms(const SVxPixelMotionParams& params)
{
    const float c = params.refImageCenter ? 0.0f : 1.0f;
    const SVxClipTransform& t = params.current;
    SVxMotionTransforms transforms;
    transforms.current = placing(t, c);
    transforms.previous = placing(params.previous, c);
    CVxMatrix4x4& inverse = transforms.inverseCurrent;
    // Undoes the steps of placing in reverse order, skipping scale and rotation under the same
    // tests.
    inverse.translate(t.anchorX, t.anchorY);
    if (scales(t))
        inverse.scale(signOf(t.scaleX) / (std::fabs(t.scaleX) + 0.000001f), signOf(t.scaleY) / (std::fabs(t.scaleY) + 0.000001f));
    if (turns(t.rotation))
        inverse.rotate(-t.rotation, 0, 0, 1);
    inverse.translate(-(t.transX + c * t.anchorX), -(t.transY + c * t.anchorY));
    return transforms;
}

SVxCornerMotions VxCornerMotions(
    const SVxPixelMotionParams& params, const SVxMotionTransforms& transforms, const SVxRectF& rect)
{
    // The same transform twice moves nothing, however its inverse rounds.
    if (sameTransform(params.current, params.previous))
        return {};
    const float k = 360.0f / (params.shutterAngle + 0.000001f) * params.framerate * 20.0f;
    // Takes a corner through the previous placement and back through the current one, which tells
    // where it was in the current picture's own coordinates. If the clip just moved 10 to the
    // right, the corner comes back 10 to the left and the difference is +10, before the factors.
    const CVxMatrix4x4 there = transforms.inverseCurrent * transforms.previous;
    const CVxPointF corners[4] = { { rect.left, rect.top }, { rect.left, rect.bottom }, { rect.right, rect.top },
        { rect.right, rect.bottom } };
    SVxCornerMotions result;
    float longest = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const CVxPointF back = there.map(corners[i]);
        result.motions[i] = { (corners[i].x - back.x) * 0.5f * k, (corners[i].y - back.y) * 0.5f * k };
        longest = std::max(longest, std::hypot(result.motions[i][0], result.motions[i][1]));
    }
    // Not "> 0.00001" so that a motion without a length (NaN) counts as none.
    if (!(longest > 0.00001f))
        return result;
    result.moving = true;
    // One factor for all four corners keeps their directions and proportions: with a longest
    // motion of 1000, each is halved.
    if (longest > 500) {
        for (auto& motion : result.motions) {
            motion[0] *= 500 / longest;
            motion[1] *= 500 / longest;
        }
    }
    for (const auto& motion : result.motions) {
        result.maxX = std::max(result.maxX, std::fabs(motion[0]));
        result.maxY = std::max(result.maxY, std::fabs(motion[1]));
    }
    return result;
}

SVxRectF VxMotionPaddedRect(const SVxRectF& rect, const SVxCornerMotions& motions)
{
    const SMargins m = marginsOf(motions);
    SVxRectF padded {};
    VxOffsetRectF(rect, -m.left, m.right, -m.bottom, m.top, padded);
    return padded;
}

SVxRectF VxPixelMotionOutputRect(const SVxPixelMotionParams& params, const SVxRectF& rect)
{
    const SVxMotionTransforms transforms = VxMotionTransforms(params);
    const SVxCornerMotions motions = VxCornerMotions(params, transforms, rect);
    SVxRectF placed = rect;
    CVxMatrix4x4 transform = transforms.current;
    if (motions.moving) {
        const SMargins m = marginsOf(motions);
        placed = VxMotionPaddedRect(rect, motions);
        // Uneven margins move the rectangle's centre: 4 on the left and 10 on the right turn -50
        // to 50 into -54 to 60, centred on 3, which is hx. Wrapping the transform in this shift
        // makes it act about the moved centre.
        const float hx = (m.right - m.left) / 2;
        const float hy = (m.top - m.bottom) / 2;
        CVxMatrix4x4 shifted;
        shifted.translate(hx, hy);
        shifted *= transform;
        shifted.translate(-hx, -hy);
        transform = shifted;
    }
    SVxRectF result {};
    VxMapRectF(placed, transform, result);
    return result;
}
