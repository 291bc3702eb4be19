#pragma once

#include "SVxImagePosition.h"
#include "SVxRect.h"

#include <array>

// The positioner's geometry that is plain arithmetic: how a clip's picture is fitted into the
// output, the scissor of a crop and the scale that covers the output with a turned picture.
// Rectangles are in full coordinates, y up.

// How the clip is fitted: 0 adjustable (between fit and cover by amount, shifted by pan along the
// overflowing axis), 1 fit, 2 stretch.
struct SVxPositionerFill {
    int mode = 1;
    float pan = 0;
    float amount = 0;
};

// The image transform's scale and translation that fit the source rectangle into the destination;
// quarterTurned swaps the source's sides (a display rotation of 90 or 270 degrees).
struct SVxPositionerImageScale {
    float scaleX = 1;
    float scaleY = 1;
    float translateX = 0;
    float translateY = 0;
};
SVxPositionerImageScale VxPositionerFillScale(
    const SVxRectF& source, bool quarterTurned, const SVxRectF& destination, const SVxPositionerFill& fill);

// The fill actually used: a fit whose display aspect is within the near-aspect limit of the
// output's becomes a cover (adjustable, pan 0, amount 1) unless the exact fit is kept. nearAspect is
// the frame-fitting test's answer.
SVxPositionerFill VxPositionerEffectiveFill(const SVxPositionerFill& fill, bool nearAspect, bool keepExactFit);

// The scissor {x, y, width, height} of the crop edges (normalised output coordinates, -1 to 1) in a
// destination of that image position: an empty side spans the whole output, and the origin stays
// inside it.
std::array<int, 4> VxPositionerCropScissor(
    const SVxImagePosition& destination, float left, float top, float right, float bottom);

// The smallest scale at which the source, turned by degrees about its centre, covers the destination.
float VxRotatedCoverScale(const SVxRectF& source, const SVxRectF& destination, float degrees);
