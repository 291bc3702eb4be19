#pragma once

#include "CVxMatrix4x4.h"
#include "SVxRect.h"

#include <array>

class IVxEffectSettings;

// A 2D transform of the clip: anchor, translation (display units, y up), scale and rotation (degrees).
struct SVxClipTransform {
    float anchorX = 0;
    float anchorY = 0;
    float transX = 0;
    float transY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
};

// What "pixel motion blur" reads of its settings.
struct SVxPixelMotionParams {
    float framerate = 25;
    float shutterAngle = 360;
    bool refImageCenter = false;
    float opacity = 1;
    SVxClipTransform current;
    SVxClipTransform previous;
};
SVxPixelMotionParams VxPixelMotionParams(IVxEffectSettings* settings);

// The current transform, the previous one and the inverse of the current one.
struct SVxMotionTransforms {
    CVxMatrix4x4 current;
    CVxMatrix4x4 previous;
    CVxMatrix4x4 inverseCurrent;
};
SVxMotionTransforms VxMotionTransforms(const SVxPixelMotionParams& params);

// How far each corner of a rectangle moves during the shutter, in display units: (left, top),
// (left, bottom), (right, top), (right, bottom), none longer than 500; the largest |x| and |y|.
struct SVxCornerMotions {
    std::array<std::array<float, 2>, 4> motions {};
    bool moving = false;
    float maxX = 0;
    float maxY = 0;
};
SVxCornerMotions VxCornerMotions(const SVxPixelMotionParams& params, const SVxMotionTransforms& transforms,
    const SVxRectF& rect);

// The rectangle grown on each side by the farthest its corners there move.
SVxRectF VxMotionPaddedRect(const SVxRectF& rect, const SVxCornerMotions& motions);

// Where the blurred clip lands: the bounding box of the (padded, when it moves) rectangle placed by
// the current transform.
SVxRectF VxPixelMotionOutputRect(const SVxPixelMotionParams& params, const SVxRectF& rect);
