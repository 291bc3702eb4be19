#pragma once

#include "CVxAppFxInstance.h"
#include "CVxPointF.h"
#include "CVxTransform.h"
#include "SVxRect.h"

#include <cstdint>
#include <vector>

// A caption transform given in place of the effect's values, in scene units.
struct SVxCaptionTransform {
    float anchorX = 0;
    float anchorY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0; // degrees
    float translationX = 0;
    float translationY = 0;
};

// The caption transform parameters of effect at the keyframe time (static values at a negative
// time or without keyframes).
SVxCaptionTransform VxCaptionTransformAt(const CVxAppFxInstance& effect, std::int64_t keyFrameTime);
// A point is moved by -anchor, scaled, rotated, then moved by anchor plus translation (by the
// translation alone when refImageCenter).
CVxTransform VxCaptionTransformMatrix(const SVxCaptionTransform& values, bool refImageCenter);
// The corners (left, top), (left, bottom), (right, bottom), (right, top) of rect through mapping,
// times scale, replacing out.
void VxMapCaptionCorners(const SVxRectF& rect, const CVxTransform& mapping, float scale, std::vector<CVxPointF>& out);
