#pragma once

#include "VxRectF.h"

#include <array>

class IVxEffectSettings;

// The corner pin's twelve points in display units, in the order of the path upper left, lower
// left, lower right, upper right: for each corner its end point, backward handle and forward
// handle, x then y. Each corner keeps its offset from the matching corner of the reference
// rectangle and applies it to the matching corner of the image's rectangle; each handle keeps its
// offset from its corner.
using VxCornerPinPoints = std::array<float, 24>;

VxCornerPinPoints VxCornerPinPointsOf(IVxEffectSettings* settings, const SVxRectF& image);

// The box of the four end points, and of the handles too when withHandles.
SVxRectF VxCornerPinBounds(const VxCornerPinPoints& points, bool withHandles);
