#pragma once

#include "SVxRational.h"
#include "SVxRect.h"

// Where a frame's image lies: its size in pixels and the scene position of its centre (y up).
// Plain value.
//
// The conversions below move between scene coordinates (centred, y up, frame pixels), full
// coordinates (square pixels at full resolution: x times the pixel aspect ratio, both divided by
// the proxy scale), image pixel coordinates (origin at the top-left corner, y down) and normalised
// coordinates (-1 to 1 across a rectangle). A ratio whose num equals its den counts as exactly 1.
// Half sizes round down (width >> 1); integer edges wrap in 32 bits.
struct SVxImagePosition {
    unsigned width;
    unsigned height;
    int centerX;
    int centerY;
};

SVxRect VxImageRectFromPosition(const SVxImagePosition& position);
SVxRectF VxImageRectFFromPosition(const SVxImagePosition& position);
// The edges may come in either order.
SVxImagePosition VxImagePositionFromRect(const SVxRect& rect);

// Scene edges to full coordinates.
SVxRectF VxImageRectWithAspect(const SVxImagePosition& position, const SVxRational& par, const SVxRational& proxy);
SVxRectF VxRectWithAspect(const SVxRect& rect, const SVxRational& par, const SVxRational& proxy);
// The smallest scene position that covers a rectangle in full coordinates; at least 1 by 1.
SVxImagePosition VxImagePositionFromRectF(const SVxRectF& rect, const SVxRational& par, const SVxRational& proxy);
// The position re-expressed for another pixel aspect ratio and proxy scale, grown outwards to
// whole pixels (ignoring a thousandth of overlap) and at least 1 by 1.
SVxImagePosition VxConvertImagePosition(const SVxImagePosition& position, const SVxRational& parFrom,
    const SVxRational& proxyFrom, const SVxRational& parTo, const SVxRational& proxyTo);

// A scene rectangle in the image's pixel coordinates.
SVxRect VxRectToImagePixels(const SVxRect& rect, const SVxImagePosition& position);
float VxImageColumnToCenteredX(float x, const SVxImagePosition& position);
float VxImageRowToCenteredY(float y, const SVxImagePosition& position);
float VxImagePixelToSceneX(float x, const SVxImagePosition& position, const SVxRational& par, const SVxRational& proxy);
float VxImagePixelToSceneY(float y, const SVxImagePosition& position, const SVxRational& proxy);
float VxProxyToFullX(float x, const SVxRational& proxy, const SVxRational& par);
float VxScaleByRational(float x, const SVxRational& ratio);

// Between -1..1 and a rectangle's extent.
float VxMapNormalizedX(float x, const SVxRectF& rect);
float VxMapNormalizedY(float y, const SVxRectF& rect);
float VxNormalizeX(float x, const SVxRectF& rect);
float VxNormalizeY(float y, const SVxRectF& rect);
