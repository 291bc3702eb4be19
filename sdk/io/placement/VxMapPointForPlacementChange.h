#pragma once

#include "CVxPointF.h"

// Where a point of a placed item lands when the item's scale is multiplied by the factors and its
// rotation (degrees) grows by angleDelta, its anchor and translation kept. The item is placed by
// moving the anchor to the origin, scaling, rotating and moving to the translation: to
// (translateX, translateY) itself when translationIsAbsolute, else to the anchor moved by it.
// A placement that cannot be inverted takes the point as it is.
CVxPointF VxMapPointForPlacementChange(float anchorX, float anchorY, float scaleX, float scaleY, float translateX,
    float translateY, float angle, const CVxPointF& point, float scaleFactorX, float scaleFactorY, float angleDelta,
    bool translationIsAbsolute);
