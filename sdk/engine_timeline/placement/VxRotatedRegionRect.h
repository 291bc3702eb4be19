#pragma once

#include "SVxRect.h"
#include "SVxVideoResolution.h"

// A region of a frame turned by rotation quarter turns, in normalised coordinates (the frame spans
// -1..1, y up). A quarter turn gives the region the shape the geometry shows of a source of
// sourceWidth x sourceHeight; mapCentre also turns the region's centre. The result is moved,
// never resized, back inside -1..1. Rotation 0 gives the region unchanged.
SVxRectF VxRotatedRegionRect(const SVxVideoResolution& geometry, int sourceWidth, int sourceHeight,
    const SVxRectF& region, int rotation, bool mapCentre);
